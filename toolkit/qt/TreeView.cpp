#include "toolkit/TreeView.h"

#include <QComboBox>
#include <QTreeWidget>

#include "toolkit/ComboBox.h"
#include "toolkit/qt/ControlImpl.h"

namespace toolkit {

TreeView::TreeView(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<Impl>(window, std::move(name), geometry, new QTreeWidget(parentWidgetFor(window, parent)))) {
  static_cast<QTreeWidget*>(impl().widget)->setHeaderHidden(true);
}

ComboBox::ComboBox(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<Impl>(window, std::move(name), geometry, new QComboBox(parentWidgetFor(window, parent)))) {}

}  // namespace toolkit
