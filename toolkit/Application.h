// The application object. A host without one of its own still works: the scope creates one
// for its lifetime when none exists, and otherwise does nothing.
#pragma once

#include <memory>

namespace toolkit {

class ApplicationScope {
 public:
  ApplicationScope();
  ~ApplicationScope();
  ApplicationScope(const ApplicationScope&) = delete;
  ApplicationScope& operator=(const ApplicationScope&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Handles pending events (posted deletions, deferred hooks) once.
void processEvents();

}  // namespace toolkit
