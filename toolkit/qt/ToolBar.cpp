#include "toolkit/ToolBar.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QToolBar>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "toolkit/qt/Handlers.h"
#include "toolkit/qt/ControlImpl.h"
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

struct ToolBarImpl : Control::Impl {
  ToolBarImpl(Window& window, std::string name, Rect geometry, QToolBar* widget)
      : Impl(window, std::move(name), geometry, widget), bar(widget) {}
  ~ToolBarImpl() override {
    for (const auto& connection : connections) QObject::disconnect(connection);
  }

  QToolBar* bar;
  NoToolTips noToolTips;
  std::vector<Button> buttons;
  std::vector<QPixmap> images;  // the squares of the image group, in index order
  bool listStyle = false;
  std::vector<QMetaObject::Connection> connections;
};

ToolBarImpl& implOf(const ToolBar& bar) { return static_cast<ToolBarImpl&>(bar.impl()); }

const Button* buttonAt(const ToolBarImpl& d, int index) {
  if (index < 0 || index >= static_cast<int>(d.buttons.size())) return nullptr;
  return &d.buttons[index];
}

// Image i of a group is the square at x = i * height of the strip.
void applyPicture(const ToolBarImpl& d, const Button& button) {
  if (button.style == ToolBar::kSeparator) return;
  const bool has = button.imageIndex >= 0 && button.imageIndex < static_cast<int>(d.images.size());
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
    if (QWidget* widget = d.bar->widgetForAction(button.action))
      widget->installEventFilter(&d.noToolTips);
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
  return static_cast<int>(d.buttons.size()) - 1;
}

void ToolBar::deleteButton(int index) {
  ToolBarImpl& d = implOf(*this);
  if (!buttonAt(d, index)) return;
  QAction* action = d.buttons[index].action;
  d.buttons.erase(d.buttons.begin() + index);
  d.bar->removeAction(action);
  delete action;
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
  if (const Button* button = buttonAt(implOf(*this), index)) button->action->setEnabled(enabled);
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
