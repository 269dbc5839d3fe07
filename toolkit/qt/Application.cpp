#include "toolkit/Application.h"

#include <QApplication>
#include <QEvent>
#include <vector>

#include "toolkit/Window.h"
#include "toolkit/qt/Registry.h"
#include "toolkit/qt/WindowImpl.h"

namespace toolkit {

struct ApplicationScope::Impl {
  QApplication* created = nullptr;
};

ApplicationScope::ApplicationScope() : impl_(std::make_unique<Impl>()) {
  if (QCoreApplication::instance() != nullptr) return;
  // QApplication keeps references to both for its whole life.
  static int argc = 1;
  static char name[] = "vote-toolkit";
  static char* argv[] = {name, nullptr};
  impl_->created = new QApplication(argc, argv);
}

ApplicationScope::~ApplicationScope() {
  if (impl_->created == nullptr) return;
  // No window may outlive the application it was shown on.
  releaseWindows();
  processEvents();
  delete impl_->created;
}

void processEvents() {
  if (QCoreApplication::instance() == nullptr) return;
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void releaseWindows() {
  for (Window* w : std::vector<Window*>(registry::liveWindows())) w->destroy();
  releasePending();
  if (QCoreApplication::instance() == nullptr) return;
  processEvents();
  // Windows that others still hold become empty shells that can be deleted at any time later:
  // their controls go first, as when a window is deleted, then the widget.
  for (Window* w : registry::liveWindows()) emptyWindow(w->impl(), WidgetGoes::Now);
}

}  // namespace toolkit
