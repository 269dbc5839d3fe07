#include "toolkit/DateBox.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <cmath>

#include "toolkit/qt/ControlImpl.h"

namespace toolkit {

namespace {

// OLE automation dates count days from 1899-12-30.
const QDate kOleEpoch(1899, 12, 30);

// Tab leaves the box for the next control, as it leaves every other one; the arrow keys move
// between year, month and day. F4 and Alt+Down open the calendar, as a press on the arrow does.
class DateEdit : public QDateEdit {
 public:
  using QDateEdit::QDateEdit;

 protected:
  bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
  void keyPressEvent(QKeyEvent* event) override {
    const bool opens = (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) ||
                       (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier);
    if (!opens || !calendarPopup()) {
      QDateEdit::keyPressEvent(event);
      return;
    }
    // Qt opens the calendar only from a press on the arrow.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(arrow.center()), mapToGlobal(QPointF(arrow.center())),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    mousePressEvent(&press);
  }
};

QDateEdit* dateEdit(const DateBox& box) { return static_cast<QDateEdit*>(box.impl().widget); }

}  // namespace

DateBox::DateBox(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(
          std::make_unique<Impl>(window, std::move(name), geometry, new DateEdit(parentWidgetFor(window, parent)))) {
  QDateEdit* edit = dateEdit(*this);
  edit->setCalendarPopup(true);
  edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  edit->setMinimumDate(QDate(100, 1, 1));
  edit->setDate(QDate::currentDate());
}

void DateBox::setValue(double oleDate) {
  dateEdit(*this)->setDate(kOleEpoch.addDays(static_cast<qint64>(std::floor(oleDate))));
}

double DateBox::value() const { return static_cast<double>(kOleEpoch.daysTo(dateEdit(*this)->date())); }

}  // namespace toolkit
