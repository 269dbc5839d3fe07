#include "toolkit/ToolBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "toolkit/qt/ControlImpl.h"
#include "toolkit/qt/Handlers.h"
#include "toolkit/qt/Pixmaps.h"

namespace toolkit {
namespace {

// The tool bar's buttons show no tool tips: their captions are already on them.
class NoToolTips : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTip) return true;
    return QObject::eventFilter(watched, event);
  }
};

struct Button {
  QAction* action = nullptr;
  std::string caption;
  int style = ToolBar::kButton;
  int imageIndex = -1;
};

// Keyboard use: Tab reaches the tool bar once, at the end of its window's Tab order, on the
// button last used; the arrow keys, Home and End move between the enabled buttons; Space and
// Enter press the button. Buttons that do not fit are on the bar's overflow button, which the
// arrow keys reach after the last shown button and which opens their menu on Space or Enter.
struct ToolBarImpl : Control::Impl, QObject {
  ToolBarImpl(Window& window, std::string name, Rect geometry, QToolBar* widget)
      : Impl(window, std::move(name), geometry, widget),
        bar(widget),
        overflow(widget->findChild<QToolButton*>("qt_toolbar_ext_button")) {
    bar->installEventFilter(this);
    if (overflow) overflow->installEventFilter(this);
  }

  // Qt's own button for the buttons that do not fit, made with the bar's layout.
  QToolButton* overflowButton() const { return overflow.data(); }
  QWidget* buttonWidget(std::size_t index) const;
  bool takesFocus(std::size_t index) const;
  // Gives the Tab stop to the button at index, or to the first that can take it.
  void refreshTabStop(std::size_t index);
  void placeLastInTabOrder();
  // Focuses the first button that can take it from start on, in the direction of step.
  void focusFrom(long start, int step);
  bool eventFilter(QObject* watched, QEvent* event) override;

  std::size_t tabStop = 0;
  QToolBar* bar;
  QPointer<QToolButton> overflow;
  NoToolTips noToolTips;
  std::vector<Button> buttons;
  std::vector<QPixmap> images;  // the squares of the image group, in index order
  bool listStyle = false;
};

ToolBarImpl& implOf(const ToolBar& bar) { return static_cast<ToolBarImpl&>(bar.impl()); }

QWidget* ToolBarImpl::buttonWidget(std::size_t index) const {
  if (index >= buttons.size() || buttons[index].style == ToolBar::kSeparator) return nullptr;
  return bar->widgetForAction(buttons[index].action);
}

bool ToolBarImpl::takesFocus(std::size_t index) const {
  QWidget* widget = buttonWidget(index);
  return widget != nullptr && buttons[index].action->isEnabled() && !widget->isHidden();
}

void ToolBarImpl::refreshTabStop(std::size_t index) {
  tabStop = index;
  if (!takesFocus(tabStop)) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (takesFocus(i)) {
        tabStop = i;
        break;
      }
  }
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (QWidget* widget = buttonWidget(i)) widget->setFocusPolicy(i == tabStop ? Qt::TabFocus : Qt::NoFocus);
}

// Qt orders only widgets that take focus, so every button takes it while it is moved.
void ToolBarImpl::placeLastInTabOrder() {
  std::vector<QWidget*> own;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (QWidget* widget = buttonWidget(i)) own.push_back(widget);
  QWidget* top = bar->window();
  QWidget* last = top->previousInFocusChain();
  while (last != top && (last->focusPolicy() == Qt::NoFocus || std::find(own.begin(), own.end(), last) != own.end()))
    last = last->previousInFocusChain();
  if (last == top) return;
  for (QWidget* widget : own) {
    widget->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(last, widget);
    last = widget;
  }
  refreshTabStop(tabStop);
}

void ToolBarImpl::focusFrom(long start, int step) {
  for (long i = start; i >= 0 && i < static_cast<long>(buttons.size()); i += step) {
    if (!takesFocus(static_cast<std::size_t>(i))) continue;
    buttonWidget(static_cast<std::size_t>(i))->setFocus(Qt::TabFocusReason);
    return;
  }
  QToolButton* more = overflowButton();
  if (step > 0 && more != nullptr && more->isVisible()) more->setFocus(Qt::TabFocusReason);
}

bool ToolBarImpl::eventFilter(QObject* watched, QEvent* event) {
  // Every event of the bar and its buttons passes here; only these three are looked at.
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::FocusIn && type != QEvent::KeyPress) return false;
  if (watched == bar) {
    if (event->type() == QEvent::Show) placeLastInTabOrder();
    return false;
  }
  if (QToolButton* more = overflowButton(); more != nullptr && watched == more) {
    if (event->type() != QEvent::KeyPress) return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Left:
        focusFrom(static_cast<long>(buttons.size()) - 1, -1);
        return true;
      case Qt::Key_Home:
        focusFrom(0, 1);
        return true;
      case Qt::Key_Space:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        more->showMenu();
        return true;
      default:
        return false;
    }
  }
  std::size_t index = 0;
  while (index < buttons.size() && buttonWidget(index) != watched) ++index;
  if (index == buttons.size()) return false;
  if (event->type() == QEvent::FocusIn) {
    refreshTabStop(index);
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) return false;
  switch (key->key()) {
    case Qt::Key_Left:
      focusFrom(static_cast<long>(index) - 1, -1);
      return true;
    case Qt::Key_Right:
      focusFrom(static_cast<long>(index) + 1, 1);
      return true;
    case Qt::Key_Home:
      focusFrom(0, 1);
      return true;
    case Qt::Key_End:
      focusFrom(static_cast<long>(buttons.size()) - 1, -1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto* button = qobject_cast<QAbstractButton*>(buttonWidget(index))) button->click();
      return true;
    default:
      return false;
  }
}

const Button* buttonAt(const ToolBarImpl& d, int index) {
  if (index < 0 || index >= static_cast<int>(d.buttons.size())) return nullptr;
  return &d.buttons[index];
}

// Image i of a group is the square at x = i * height of the strip.
void applyPicture(const ToolBarImpl& d, const Button& button) {
  if (button.style == ToolBar::kSeparator) return;
  const bool has = button.imageIndex >= 0 && button.imageIndex < static_cast<int>(d.images.size());
  // A button without a picture that has none yet is left alone: a new icon lays its button out again.
  if (!has && button.action->icon().isNull()) return;
  button.action->setIcon(has ? QIcon(d.images[button.imageIndex]) : QIcon());
}

}  // namespace

ToolBar::ToolBar(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<ToolBarImpl>(window, std::move(name), geometry,
                                            new QToolBar(parentWidgetFor(window, parent)))) {
  ToolBarImpl& d = implOf(*this);
  d.bar->setMovable(false);
  d.bar->setFloatable(false);
  d.bar->setOrientation(Qt::Horizontal);
  d.bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

int ToolBar::addButton(const std::string& caption, int style, int imageIndex) {
  ToolBarImpl& d = implOf(*this);
  Button button{nullptr, caption, style, imageIndex};
  if (style == kSeparator) {
    button.action = d.bar->addSeparator();
  } else {
    button.action = d.bar->addAction(QString::fromStdString(caption));
    if (QWidget* widget = d.bar->widgetForAction(button.action)) {
      widget->installEventFilter(&d.noToolTips);
      widget->installEventFilter(&d);
    }
    QAction* action = button.action;
    d.connections.push_back(QObject::connect(action, &QAction::triggered, [this, action] {
      const ToolBarImpl& self = implOf(*this);
      const auto found = std::find_if(self.buttons.begin(), self.buttons.end(),
                                      [action](const Button& b) { return b.action == action; });
      if (found == self.buttons.end()) return;
      const int index = static_cast<int>(found - self.buttons.begin());
      if (onClicked) runHandler([&] { onClicked(index); });
    }));
  }
  d.buttons.push_back(button);
  applyPicture(d, d.buttons.back());
  d.refreshTabStop(d.tabStop);
  return static_cast<int>(d.buttons.size()) - 1;
}

void ToolBar::deleteButton(int index) {
  ToolBarImpl& d = implOf(*this);
  if (!buttonAt(d, index)) return;
  QAction* action = d.buttons[index].action;
  d.buttons.erase(d.buttons.begin() + index);
  d.bar->removeAction(action);
  delete action;
  d.refreshTabStop(d.tabStop);
}

int ToolBar::buttonCount() const { return static_cast<int>(implOf(*this).buttons.size()); }

std::string ToolBar::buttonCaption(int index) const {
  const Button* button = buttonAt(implOf(*this), index);
  return button ? button->caption : std::string();
}

int ToolBar::buttonStyle(int index) const {
  const Button* button = buttonAt(implOf(*this), index);
  return button ? button->style : kButton;
}

int ToolBar::buttonImageIndex(int index) const {
  const Button* button = buttonAt(implOf(*this), index);
  return button ? button->imageIndex : -1;
}

void ToolBar::setButtonEnabled(int index, bool enabled) {
  ToolBarImpl& d = implOf(*this);
  if (const Button* button = buttonAt(d, index)) button->action->setEnabled(enabled);
  d.refreshTabStop(d.tabStop);
}

bool ToolBar::isButtonEnabled(int index) const {
  const Button* button = buttonAt(implOf(*this), index);
  return button && button->action->isEnabled();
}

void ToolBar::setImageGroup(const Bytes& group) {
  ToolBarImpl& d = implOf(*this);
  d.images = imagesOfGroup(group);
  if (!d.images.empty()) {
    const int side = d.images.front().height();
    d.bar->setIconSize(QSize(side, side));
  }
  for (const Button& button : d.buttons) applyPicture(d, button);
}

int ToolBar::imageCount() const { return static_cast<int>(implOf(*this).images.size()); }

bool ToolBar::buttonHasPicture(int index) const {
  const Button* button = buttonAt(implOf(*this), index);
  return button && button->style != kSeparator && !button->action->icon().isNull();
}

void ToolBar::setListStyle(bool on) {
  ToolBarImpl& d = implOf(*this);
  d.listStyle = on;
  d.bar->setToolButtonStyle(on ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon);
}

bool ToolBar::listStyle() const { return implOf(*this).listStyle; }

void ToolBar::click(int index) {
  ToolBarImpl& d = implOf(*this);
  const Button* button = buttonAt(d, index);
  if (!button || button->style == kSeparator || !button->action->isEnabled()) return;
  if (!d.bar->isEnabled()) return;
  button->action->trigger();
}

}  // namespace toolkit
