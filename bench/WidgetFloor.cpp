/*
 * Measures how long plain Qt needs to construct, show and first paint a window full of fixed
 * controls. openWidgetFloor() starts the clock, has build() place the controls, then runs the
 * event loop until FirstPaint has seen the paint. The controls belong to the window, so destroying
 * it frees them. A QApplication must exist before the first call, and the tool bar's icon and the
 * FirstPaint watcher are kept from one call to the next.
 */
#include "bench/WidgetFloor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "bench/FirstPaint.h"

namespace bench {

namespace {

// The parent owns the new widget, so callers never delete it. No layout is involved: the position
// is in the parent's coordinates and stays as given.
template <class W>
W* place(QWidget* parent, int left, int top, int width, int height) {
  auto* widget = new W(parent);
  widget->setGeometry(left, top, width, height);
  return widget;
}

QLabel* label(QWidget* parent, int left, int top, int width, int height, const char* caption = "") {
  QLabel* widget = place<QLabel>(parent, left, top, width, height);
  widget->setText(QString::fromUtf8(caption));
  return widget;
}

// The tool bar's pictures, made once per application as the toolkit makes its own.
const QIcon& toolIcon() {
  // A QPixmap needs the running application, so the icon is made on first use rather than at
  // program start. That first use falls inside the timed part of the first opening.
  static const QIcon icon = [] {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::darkCyan);
    return QIcon(pixmap);
  }();
  return icon;
}

// The manager window's controls at their design places, each the plain Qt widget that fits.
void build(QWidget& window) {
  const int pictureButtons[][2] = {{8, 66},  {40, 66}, {72, 66}, {8, 16}, {40, 16},
                                   {72, 16}, {8, 40},  {40, 40}, {72, 40}};
  for (const auto& at : pictureButtons) place<QToolButton>(&window, at[0], at[1], 16, 16)->setAutoRaise(true);
  label(&window, 104, 8, 48, 48);
  label(&window, 128, 16, 16, 60);
  QToolBar* tools = place<QToolBar>(&window, 224, 8, 800, 55);
  tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // An empty caption stands for a separator: these eleven entries give nine actions and two
  // separators.
  for (const char* caption :
       {"发起投票", "投票", "编辑投票", "", "查看投票", "删除投票", "", "打印", "帮助", "关于", "退出"}) {
    if (*caption == '\0')
      tools->addSeparator();
    else
      tools->addAction(toolIcon(), QString::fromUtf8(caption));
  }
  QStatusBar* status = place<QStatusBar>(&window, 8, 8, 654, 20);
  // The labels start without a parent; addWidget() hands them to the status bar, which then owns
  // them.
  for (const char* part : {"用户名：", "", ""}) status->addWidget(new QLabel(QString::fromUtf8(part)));
  label(&window, 16, 160, 128, 20, "投票标题：");
  auto* list = place<QTableWidget>(&window, 16, 192, 180, 216);
  list->setColumnCount(2);
  list->setHorizontalHeaderLabels({QString::fromUtf8("标题"), QString::fromUtf8("状态")});
  list->verticalHeader()->hide();
  place<QFrame>(&window, 208, 144, 11, 184);
  label(&window, 304, 176, 104, 20, "投票选项：");
  auto* grid = place<QTableWidget>(&window, 304, 207, 314, 73);
  grid->setColumnCount(3);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  place<QFrame>(&window, 267, 320, 184, 8);
  label(&window, 312, 344, 128, 20, "投票内容：");
  place<QPlainTextEdit>(&window, 304, 379, 314, 45)->setReadOnly(true);
  const struct {
    int left, top, width, height;
    const char* caption;
  } texts[] = {{58, 208, 60, 20, "发 起 人："},     {52, 232, 60, 20, ""},
               {37, 264, 60, 20, "投票方式："},     {53, 280, 60, 20, ""},
               {80, 160, 80, 24, "可否重复投票："}, {139, 147, 60, 20, ""},
               {14, 464, 56, 20, "是否记名："},     {86, 464, 122, 20, ""},
               {14, 496, 56, 20, "起始时间："},     {86, 496, 122, 20, ""},
               {14, 520, 56, 20, "结束时间："},     {86, 520, 122, 20, ""}};
  for (const auto& t : texts) label(&window, t.left, t.top, t.width, t.height, t.caption);
  // Hidden explicitly, since showing the window would otherwise show these too. They add to the
  // construction time but not to the painting.
  place<QGroupBox>(&window, 8, 120, 24, 16)->hide();
  place<QTreeWidget>(&window, 40, 88, 8, 48)->hide();
  place<QComboBox>(&window, 88, 96, 32, 20)->hide();
  for (const char* caption : {"投票", "查看投票", "编辑投票"}) {
    QPushButton* button = place<QPushButton>(&window, 98, 130, 80, 20);
    button->setText(QString::fromUtf8(caption));
    button->hide();
  }
}

}  // namespace

double openWidgetFloor() {
  static FirstPaint firstPaint;
  // The same name is set on the window below; change both together, or the paint is not
  // recognised.
  firstPaint.watch("WidgetFloorWindow");
  const auto start = FirstPaint::Clock::now();
  auto window = std::make_unique<QWidget>();
  window->setObjectName("WidgetFloorWindow");
  window->setGeometry(50, 50, 800, 600);
  build(*window);
  window->show();
  // One processEvents() call handles only what is pending, and the paint may arrive later, hence
  // the rounds. The limit of 1000 turns a window that is never painted into an exception instead
  // of an endless loop.
  for (int round = 0; round < 1000 && !firstPaint.seen(); ++round) QApplication::processEvents();
  if (!firstPaint.seen()) throw std::runtime_error("the widget floor's window was never painted");
  // The end is the moment FirstPaint recorded, not the moment this loop noticed it.
  const double millis = std::chrono::duration<double, std::milli>(*firstPaint.seen() - start).count();
  // Both steps come after the time is taken, and events left over from the closing are handled
  // here rather than in the next sample.
  window.reset();
  QApplication::processEvents();
  return millis;
}

}  // namespace bench
