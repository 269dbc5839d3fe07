// The application object on Win32: the system keeps the message queue of each thread, so a
// scope has nothing to create, and the host's own loop runs the windows.
#include "toolkit/Application.h"

namespace toolkit {

struct ApplicationScope::Impl {};

ApplicationScope::ApplicationScope() = default;
ApplicationScope::~ApplicationScope() = default;

}  // namespace toolkit
