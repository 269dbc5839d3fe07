// Qt side of a top-level window: its widget, controls, window procedure and life state.
#pragma once

#include <QColor>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Window.h"
#include "toolkit/WindowProc.h"

namespace toolkit {

// The window's widget: its client area is the parent of the window's controls. The user's
// close button and Esc become close requests through the window procedure.
class WindowWidget : public QWidget {
 public:
  explicit WindowWidget(Window* owner);
  Window* owner;      // cleared when the Window goes before the widget is deleted
  QColor background;  // painted over the client area; invalid: the palette's

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

struct Window::Impl {
  Impl(Window& self, std::string name);

  Window& self;
  std::string name;
  Handle handle = 0;
  QPointer<WindowWidget> widget;
  std::vector<std::unique_ptr<Control>> controls;
  ToolkitWindowProc procedure = nullptr;
  Colour background = -1;
  Control* defaultButton = nullptr;
  bool open = false;       // shown and not yet destroyed
  bool destroyed = false;  // final: a destroyed window is never shown again
  QEventLoop* modalLoop = nullptr;
  std::shared_ptr<void> keepAlive;

  // Shows the widget and posts the shown hook.
  void present();
};

// The procedure every window starts with: destroys the window on a close request.
std::intptr_t TOOLKIT_STDCALL defaultWindowProc(std::intptr_t window, std::uint32_t message, std::uintptr_t wParam,
                                                std::intptr_t lParam);

enum class WidgetGoes { Now, Later };

// Takes a window's controls away, last first, and then its widget: deleted at once, or hidden
// and deleted once the event in hand is over.
void emptyWindow(Window::Impl& d, WidgetGoes when);

// Releases what destroyed windows kept alive, and what releasing that queues in turn.
void releasePending();

// The window-shown hook of the tests, run for a window just shown.
void runWindowShownHook(Window& window);

}  // namespace toolkit
