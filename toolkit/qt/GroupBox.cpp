/*
 * Wraps a QGroupBox as the toolkit's group box. The caption is kept by the Qt widget alone, while
 * the border colour is stored in GroupBoxImpl and also written into the widget's style sheet.
 */
#include "toolkit/GroupBox.h"

#include <QGroupBox>

#include "toolkit/qt/ControlImpl.h"

namespace toolkit {

namespace {

struct GroupBoxImpl : Control::Impl {
  using Impl::Impl;
  // borderColour() returns -1 until setBorderColour() is called.
  Colour border = -1;
};

QGroupBox* groupBox(const GroupBox& box) { return static_cast<QGroupBox*>(box.impl().widget); }

}  // namespace

GroupBox::GroupBox(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<GroupBoxImpl>(window, std::move(name), geometry,
                                             new QGroupBox(parentWidgetFor(window, parent)))) {}

void GroupBox::setCaption(const std::string& caption) { groupBox(*this)->setTitle(QString::fromStdString(caption)); }

std::string GroupBox::caption() const { return groupBox(*this)->title().toStdString(); }

void GroupBox::setBorderColour(Colour colour) {
  static_cast<GroupBoxImpl&>(impl()).border = colour;
  const QColor c = toQColor(colour);
  // The two-value arg() fills all places in one pass, so a %2 inside the name is not taken for a
  // placeholder. The rule takes hold only while the widget's object name equals name().
  groupBox(*this)->setStyleSheet(QStringLiteral("QGroupBox#%1 { border: 1px solid %2; margin-top: 8px; }"
                                                "QGroupBox#%1::title { subcontrol-origin: margin; left: 6px; }")
                                     .arg(QString::fromStdString(name()), c.name()));
}

Colour GroupBox::borderColour() const { return static_cast<GroupBoxImpl&>(impl()).border; }

}  // namespace toolkit
