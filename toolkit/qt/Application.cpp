#include "toolkit/Application.h"

#include <QApplication>
#include <QEvent>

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

}  // namespace toolkit
