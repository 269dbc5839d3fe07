// The start-up routine: the one thing the module does when it is loaded. Unloading destroys
// the call context, which releases every module-wide text and list.
#include "ui/CallContext.h"
#include "ui/Constants.h"

namespace vote {
namespace {

struct StartUp {
  StartUp() { reportLocation(kLocationStartUp); }
} const startUp;

}  // namespace
}  // namespace vote
