#include "toolkit/DateBox.h"

#include <QDateEdit>
#include <cmath>

#include "toolkit/qt/ControlImpl.h"

namespace toolkit {

namespace {

// OLE automation dates count days from 1899-12-30.
const QDate kOleEpoch(1899, 12, 30);

QDateEdit* dateEdit(const DateBox& box) { return static_cast<QDateEdit*>(box.impl().widget); }

}  // namespace

DateBox::DateBox(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<Impl>(window, std::move(name), geometry, new QDateEdit(parentWidgetFor(window, parent)))) {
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
