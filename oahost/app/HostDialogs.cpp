/*
 * Builds the host's two information dialogs, about and help, around a rich-text widget each. Both
 * hand their widget to framed, which wraps it in a dialog with a close button that deletes itself
 * when closed. The calls return while the dialog is still on screen, so callers get no result and
 * hold nothing to free.
 */
#include "oahost/app/HostDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QtGlobal>

namespace oahost::app {

namespace {

constexpr const char* kHelp = R"(<h2>oa-host 使用说明</h2>
<p>oa-host 是办公自动化系统的参考宿主程序，带有“投票管理”模块（模块 077）。</p>
<h3>首页</h3>
<ul>
<li><b>最新投票</b>：发给您、发给您所在部门或由您发起的投票。双击一行即打开投票管理并选中这项投票。</li>
<li><b>待我投票</b>：今天正在进行（已开始、未截止）而您还没有投票的投票。</li>
<li><b>我已投票</b>：您已经投过票的投票。</li>
<li><b>消息</b>：发给您的通知，未读的以粗体和“●”标出；双击打开它所说的投票，并标为已读。</li>
</ul>
<h3>投票</h3>
<p>在投票管理窗口左侧选中投票，在选项表中勾选选项（单选投票只能勾一项），再按工具条上的“投票”。
有相应权限的人员可以发起、编辑、删除投票和查看计票。</p>
<h3>投票结果</h3>
<p>“投票管理 → 投票结果…”列出您的投票：发起人和有查看权限（02）的人员可以看到各选项的票数、比例、图表和参与率；
记名投票的投票人只对有查看权限的人员显示，不记名投票从不显示投票人。结果可以导出为 CSV 文件（UTF-8），
用表格软件打开。发起人可以“提醒未投票人员”：每位尚未投票的应投票人员收到一条消息。</p>
<h3>快捷键</h3>
<table>
<tr><td>Ctrl+M</td><td>打开投票管理</td></tr>
<tr><td>Ctrl+R</td><td>投票结果</td></tr>
<tr><td>F5</td><td>刷新首页</td></tr>
<tr><td>Ctrl+L</td><td>切换用户</td></tr>
<tr><td>Ctrl+,</td><td>设置</td></tr>
<tr><td>F1</td><td>本说明</td></tr>
<tr><td>Ctrl+Q</td><td>退出</td></tr>
</table>
<p>在投票管理窗口中：方向键在列表中移动，Tab 在控件之间切换，空格勾选选项，Esc 关闭窗口。</p>)";

// Takes over content, which must come from new: reparenting it to the dialog means it dies with
// the dialog. Because of WA_DeleteOnClose the returned pointer is good only until the user closes
// the dialog, so callers set it up at once and do not keep it.
QDialog* framed(QWidget* parent, const QString& title, QWidget* content) {
  auto* dialog = new QDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(title);
  auto* layout = new QVBoxLayout(dialog);
  content->setParent(dialog);
  layout->addWidget(content, 1);
  auto* buttons = new QDialogButtonBox(dialog);
  buttons->addButton("关闭", QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
  return dialog;
}

}  // namespace

void showAboutBox(QWidget* parent, const std::string& moduleVersion, const std::string& databaseText) {
  auto* text = new QLabel;
  text->setObjectName("关于内容");
  text->setTextFormat(Qt::RichText);
  // The text is escaped before it is split and joined, so markup characters in it show as typed
  // while the inserted <br> stays a tag. "a\r\nb" becomes "a<br>b"; the pattern takes a run of
  // line ends as one break, so blank lines vanish.
  text->setWordWrap(true);
  // The module's version text gives one field a line.
  const QString version = moduleVersion.empty() ? QString("未加载")
                                                : QString::fromStdString(moduleVersion)
                                                      .toHtmlEscaped()
                                                      .split(QRegularExpression("[\\r\\n]+"), Qt::SkipEmptyParts)
                                                      .join("<br>");
  // One arg call with three values fills the places in a single pass, so a "%2" inside the version
  // text is not taken for a place.
  text->setText(QString("<h2>oa-host</h2><p>办公自动化系统的参考宿主程序：登录、首页、投票结果，以及投票管理模块。</p>"
                        "<p><b>投票管理模块（077）</b><br>%1</p><p>%2<br>Qt %3</p>"
                        "<p>数据保存在 MySQL 兼容的数据库中；未配置数据库时使用本机的私有 MariaDB 服务器。</p>")
                    .arg(version, QString::fromStdString(databaseText).toHtmlEscaped(), qVersion()));
  text->setMinimumWidth(460);
  QDialog* dialog = framed(parent, "关于 oa-host", text);
  dialog->setObjectName("AboutDialog");
  dialog->adjustSize();
  // open makes the box modal to its parent window without blocking this call; the help window uses
  // show instead and can stay open during work.
  dialog->open();
}

void showHelpWindow(QWidget* parent) {
  auto* browser = new QTextBrowser;
  browser->setObjectName("帮助内容");
  browser->setHtml(kHelp);
  QDialog* dialog = framed(parent, "oa-host 使用说明", browser);
  dialog->setObjectName("HelpWindow");
  dialog->resize(560, 520);
  dialog->show();
}

}  // namespace oahost::app
