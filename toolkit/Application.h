// The application object. A host without one of its own still works: the scope creates one
// for its lifetime when none exists, and otherwise does nothing. Windows still open when a
// scope deletes the application it created (a tally beside the manager) go with it.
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

// Destroys every window still there, releases what they kept alive and deletes their widgets,
// while the application object exists. For a host that is about to end or to unload the
// library whose windows these are. A Window object still held elsewhere is left without
// controls or widget: it can only be deleted, at any time later.
void releaseWindows();

}  // namespace toolkit
