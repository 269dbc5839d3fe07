/*
 * Records the moment a named window first receives a paint event, through a filter on the
 * application object, which must therefore exist before construction.
 */
#include "bench/FirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace bench {

class FirstPaint::Filter : public QObject {
 public:
  std::string windowName;
  std::optional<Clock::time_point> seen;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    // The seen test keeps the first moment; later paints leave it alone until watch() clears it.
    // Returning false lets the event travel on to its widget.
    if (event->type() != QEvent::Paint || seen || windowName.empty() || !object->isWidgetType()) return false;
    const QWidget* window = static_cast<QWidget*>(object)->window();
    if (window->objectName().toStdString() == windowName) seen = Clock::now();
    return false;
  }
};

FirstPaint::FirstPaint() : filter_(std::make_unique<Filter>()) { qApp->installEventFilter(filter_.get()); }

// A watcher kept to the end of the program outlives the application object.
FirstPaint::~FirstPaint() {
  if (qApp != nullptr) qApp->removeEventFilter(filter_.get());
}

void FirstPaint::watch(const std::string& windowName) {
  filter_->windowName = windowName;
  filter_->seen.reset();
}

std::optional<FirstPaint::Clock::time_point> FirstPaint::seen() const { return filter_->seen; }

}  // namespace bench
