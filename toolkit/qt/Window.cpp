#include "toolkit/Window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/ImageButton.h"
#include "toolkit/qt/ControlImpl.h"
#include "toolkit/qt/Handlers.h"
#include "toolkit/qt/Keys.h"
#include "toolkit/qt/Registry.h"
#include "toolkit/qt/WindowImpl.h"

namespace toolkit {

namespace {

// What destroyed windows kept alive, released after the event in hand: never inside the
// application's destructor, and never later than releaseWindows().
std::vector<std::shared_ptr<void>>& pendingReleases() {
  static std::vector<std::shared_ptr<void>> held;
  return held;
}

// The modal loops running, innermost last, and the exception that ends the innermost.
std::vector<QEventLoop*>& modalLoops() {
  static std::vector<QEventLoop*> loops;
  return loops;
}

std::exception_ptr& errorFromHandler() {
  static std::exception_ptr error;
  return error;
}

}  // namespace

void emptyWindow(Window::Impl& d, WidgetGoes when) {
  while (!d.controls.empty()) d.controls.pop_back();
  if (!d.widget) return;
  d.widget->owner = nullptr;
  if (when == WidgetGoes::Now) {
    delete d.widget.data();
    return;
  }
  d.widget->hide();
  d.widget->deleteLater();
}

void releasePending() {
  // A release may destroy further windows and queue more.
  while (!pendingReleases().empty()) {
    std::vector<std::shared_ptr<void>> now;
    now.swap(pendingReleases());
    now.clear();
  }
}

namespace {

// The users read Chinese: Qt's own texts (the menus of edit boxes, the calendars' tips) come
// from its Chinese catalogue, once for each application object, which owns the catalogue.
void installChineseCatalogue() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || application->property("voteChineseCatalogue").toBool()) return;
  application->setProperty("voteChineseCatalogue", true);
  auto* catalogue = new QTranslator(application);
  if (catalogue->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(catalogue);
  else
    delete catalogue;
}

}  // namespace

WindowWidget::WindowWidget(Window* owner_) : QWidget(nullptr, Qt::Window), owner(owner_) {
  // Our windows end only by being destroyed; closing one must never end the application.
  setAttribute(Qt::WA_QuitOnClose, false);
  // Month and day names, and whatever else a control takes from its locale, in Chinese; the
  // controls and their pop-ups inherit it.
  setLocale(QLocale(QLocale::Chinese, QLocale::China));
  installChineseCatalogue();
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  // Swallowed unless the window procedure destroys the window, which hides this widget.
  event->ignore();
  if (owner != nullptr) runHandler([this] { SendMessageA(owner->handle(), TOOLKIT_WM_CLOSE, 0, 0); });
}

void WindowWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    if (owner != nullptr) runHandler([this] { SendMessageA(owner->handle(), TOOLKIT_WM_CLOSE, 0, 0); });
    return;
  }
  if (isEnterKey(*event) && owner != nullptr && owner->impl().defaultButton != nullptr) {
    event->accept();
    auto* button = qobject_cast<QAbstractButton*>(owner->impl().defaultButton->impl().widget);
    if (button != nullptr && button->isVisible() && !event->isAutoRepeat()) button->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void WindowWidget::paintEvent(QPaintEvent* event) {
  if (background.isValid()) QPainter(this).fillRect(event->rect(), background);
}

void WindowWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (owner == nullptr || !owner->isOpen() || !owner->onSizeChanged) return;
  auto handler = owner->onSizeChanged;
  runHandler(handler);
}

void keepFromQt(std::exception_ptr error) {
  if (modalLoops().empty()) return;
  if (!errorFromHandler()) errorFromHandler() = std::move(error);
  modalLoops().back()->quit();
}

std::intptr_t TOOLKIT_STDCALL defaultWindowProc(std::intptr_t window, std::uint32_t message, std::uintptr_t,
                                                std::intptr_t) {
  if (message == TOOLKIT_WM_CLOSE) {
    if (Window* w = Window::fromHandle(window)) w->destroy();
  }
  return 0;
}

Window::Impl::Impl(Window& self_, std::string name_)
    : self(self_),
      name(std::move(name_)),
      handle(registry::newHandle()),
      widget(new WindowWidget(&self_)),
      procedure(&defaultWindowProc) {
  widget->setObjectName(QString::fromStdString(name));
}

void Window::Impl::present() {
  open = true;
  registry::openWindows().push_back(&self);
  widget->show();
  if (destroyed) return;
  widget->raise();
  widget->activateWindow();
  const Handle h = handle;
  QTimer::singleShot(0, widget.data(), [h] {
    Window* w = Window::fromHandle(h);
    if (w != nullptr && w->isOpen()) runWindowShownHook(*w);
  });
}

namespace {

// A window opened beside a modal window belongs to it, as an owned window does on Win32: the
// modal window's modality then leaves it usable with mouse and keyboard.
void belongToModalWindow(Window::Impl& d) {
  const std::vector<Window*>& open = registry::openWindows();
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    Window::Impl& modal = (*it)->impl();
    if (modal.modalLoop == nullptr || !modal.widget || modal.widget->windowHandle() == nullptr) continue;
    d.widget->winId();
    if (QWindow* native = d.widget->windowHandle()) native->setTransientParent(modal.widget->windowHandle());
    return;
  }
}

}  // namespace

Window::Window(std::string name, Rect geometry, std::string caption)
    : impl_(std::make_unique<Impl>(*this, std::move(name))) {
  registry::addWindow(impl_->handle, this);
  registry::liveWindows().push_back(this);
  move(geometry.left, geometry.top, geometry.width, geometry.height);
  if (!caption.empty()) setCaption(caption);
}

Window::~Window() {
  destroy();
  auto& live = registry::liveWindows();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  emptyWindow(*impl_, WidgetGoes::Later);
}

void Window::adopt(std::unique_ptr<Control> control) { impl_->controls.push_back(std::move(control)); }

Handle Window::handle() const { return impl_->handle; }
const std::string& Window::name() const { return impl_->name; }

void Window::setCaption(const std::string& caption) { impl_->widget->setWindowTitle(QString::fromStdString(caption)); }

std::string Window::caption() const { return impl_->widget->windowTitle().toStdString(); }

void Window::setBackgroundColour(Colour colour) {
  impl_->background = colour;
  // Painted by the window itself rather than set in its palette: a palette set on the window
  // is spread to every widget in it, which costs more than the rest of the colouring.
  WindowWidget& widget = *impl_->widget;
  widget.background = colour < 0 ? QColor() : toQColor(colour);
  widget.setAttribute(Qt::WA_OpaquePaintEvent, colour >= 0);
  widget.update();
}

Colour Window::backgroundColour() const { return impl_->background; }

// The position is the frame's on the screen; the size is the client area's.
void Window::move(int left, int top, int width, int height) {
  const QRect bounded = boundedRect(left, top, width, height);
  impl_->widget->move(bounded.topLeft());
  impl_->widget->resize(bounded.size());
}

void Window::setSmallestSize(int width, int height) {
  impl_->widget->setMinimumSize(std::max(0, width), std::max(0, height));
}

Rect Window::rect() const {
  const QWidget& w = *impl_->widget;
  return Rect{w.x(), w.y(), w.width(), w.height()};
}

int Window::clientWidth() const { return impl_->widget->width(); }
int Window::clientHeight() const { return impl_->widget->height(); }
void Window::repaint() { impl_->widget->update(); }

Control* Window::find(std::string_view name) const {
  for (const auto& control : impl_->controls) {
    if (control->name() == name) return control.get();
  }
  return nullptr;
}

const std::vector<std::unique_ptr<Control>>& Window::controls() const { return impl_->controls; }

void Window::setDefaultButton(ImageButton* button) { impl_->defaultButton = button; }

void Window::setTabOrder(const std::vector<Control*>& order) {
  std::vector<QWidget*> chain;
  for (const Control* control : order) {
    QWidget* widget = control->impl().widget;
    if (widget->focusPolicy() != Qt::NoFocus) {
      chain.push_back(widget);
      continue;
    }
    for (const auto& inner : impl_->controls)
      if (inner->impl().widget->parentWidget() == widget && inner->impl().widget->focusPolicy() != Qt::NoFocus)
        chain.push_back(inner->impl().widget);
  }
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void Window::showModal() {
  auto& d = *impl_;
  if (d.destroyed || d.open) return;
  if (onCreated) {
    auto handler = onCreated;
    handler();
  }
  if (d.destroyed) return;
  QEventLoop loop;
  d.modalLoop = &loop;
  modalLoops().push_back(&loop);
  d.widget->setWindowModality(Qt::ApplicationModal);
  d.present();
  if (!d.destroyed && !errorFromHandler()) loop.exec(QEventLoop::DialogExec);
  modalLoops().pop_back();
  d.modalLoop = nullptr;
  if (errorFromHandler()) std::rethrow_exception(std::exchange(errorFromHandler(), nullptr));
}

void Window::showModeless(std::shared_ptr<void> keepAlive) {
  auto& d = *impl_;
  if (d.destroyed || d.open) return;
  d.keepAlive = std::move(keepAlive);
  if (onCreated) {
    auto handler = onCreated;
    handler();
  }
  if (d.destroyed) return;
  belongToModalWindow(d);
  d.present();
}

void Window::requestClose() { SendMessageA(impl_->handle, TOOLKIT_WM_CLOSE, 0, 0); }

void Window::destroy() {
  auto& d = *impl_;
  if (d.destroyed) return;
  d.destroyed = true;
  d.open = false;
  auto& list = registry::openWindows();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  registry::remove(d.handle);
  for (const auto& control : d.controls) registry::remove(control->handle());
  if (d.widget) d.widget->hide();
  if (d.modalLoop != nullptr) d.modalLoop->quit();
  if (d.keepAlive) {
    // Released after the event in hand, which may be running inside what keepAlive holds.
    pendingReleases().push_back(std::move(d.keepAlive));
    if (QCoreApplication* app = QCoreApplication::instance()) QTimer::singleShot(0, app, [] { releasePending(); });
  }
}

bool Window::isOpen() const { return impl_->open; }

Window* Window::fromHandle(Handle handle) { return registry::window(handle); }

std::vector<Window*> Window::openWindows() { return registry::openWindows(); }

}  // namespace toolkit
