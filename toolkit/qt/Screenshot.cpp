/*
 * Renders a window's widget with grab() and writes it as a PNG, returning false when there is no
 * widget, the picture is null or the file cannot be saved.
 */
#include "toolkit/Screenshot.h"

#include <QPixmap>

#include "toolkit/qt/WindowImpl.h"

namespace toolkit::testing {

bool saveScreenshot(const Window& window, const std::string& pngPath) {
  QWidget* widget = window.impl().widget;
  if (widget == nullptr) return false;
  const QPixmap picture = widget->grab();
  return !picture.isNull() && picture.save(QString::fromStdString(pngPath), "PNG");
}

}  // namespace toolkit::testing
