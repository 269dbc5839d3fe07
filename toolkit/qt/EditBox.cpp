#include "toolkit/EditBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include "toolkit/qt/ControlImpl.h"
#include "toolkit/qt/Handlers.h"

namespace toolkit {

namespace {

// The widget of one kind of box, set up as the box's state says.
QWidget* makeWidget(QWidget* parent, bool multiLine, bool readOnly, bool scrollBar) {
  if (!multiLine) {
    auto* line = new QLineEdit(parent);
    line->setReadOnly(readOnly);
    return line;
  }
  auto* plain = new QPlainTextEdit(parent);
  plain->setReadOnly(readOnly);
  // As in a dialog: Tab moves to the next control instead of typing a tab character.
  plain->setTabChangesFocus(true);
  plain->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  return plain;
}

struct EditBoxImpl : Control::Impl {
  EditBoxImpl(Window& window, std::string name, Rect geometry, QWidget* parentWidget, bool multiLines)
      : Impl(window, std::move(name), geometry, makeWidget(parentWidget, multiLines, false, false)),
        parent(parentWidget),
        multiLine(multiLines) {}

  QLineEdit* line() const { return multiLine ? nullptr : static_cast<QLineEdit*>(widget); }
  QPlainTextEdit* plain() const { return multiLine ? static_cast<QPlainTextEdit*>(widget) : nullptr; }

  // Whether the person has changed the text since it was last set; until then text() hands
  // back `given` exactly, whatever the widget makes of its line ends and blanks.
  bool changedByPerson() const {
    if (settingText) return false;
    return multiLine ? plain()->document()->isModified() : line()->isModified();
  }

  QWidget* parent;
  std::string given;
  bool settingText = false;  // a text-changed handler run by setText sees `given`
  bool multiLine = false;
  bool readOnly = false;
  bool scrollBar = false;
};

EditBoxImpl& implOf(const EditBox& box) { return static_cast<EditBoxImpl&>(box.impl()); }

// Passes the widget's text changes on to the box's event; the connection goes with the widget.
void watchText(EditBox& box, QWidget* widget) {
  auto raise = [&box] {
    if (box.onTextChanged) runHandler(box.onTextChanged);
  };
  if (auto* line = qobject_cast<QLineEdit*>(widget)) QObject::connect(line, &QLineEdit::textChanged, line, raise);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
    QObject::connect(plain, &QPlainTextEdit::textChanged, plain, raise);
}

// The plain-text widget keeps LF; the box's text speaks CR LF as the host's texts do.
QString toWidget(const std::string& text) {
  QString value = QString::fromStdString(text);
  value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return value;
}

// What the person typed: paragraph and line separators as CR LF, no-break spaces kept.
std::string fromWidget(const QPlainTextEdit& edit) {
  QString value = edit.document()->toRawText();
  value.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  value.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  return value.toStdString();
}

// Leaves the widget as setPlainText does (the text, the cursor at the start, scrolled to the
// top, nothing to undo) without laying the text out three times over on the way: the new text
// goes in after the old and the old is removed, in one edit, which carries a cursor standing
// inside the old text to the start. The next paint lays the new text out once.
void replacePlainText(QPlainTextEdit& edit, const QString& text) {
  QTextDocument& document = *edit.document();
  // Emptying an empty box with nothing to undo leaves it as it is; clearing it anyway costs
  // more than a whole small window's worth of labels.
  if (text.isEmpty() && document.isEmpty() && !document.isUndoAvailable() && !document.isRedoAvailable()) return;
  const QTextCursor current = edit.textCursor();
  const int end = document.characterCount() - 1;  // after the last character
  if (end == 0 || current.position() >= end || current.anchor() >= end) {
    edit.setPlainText(text);
    return;
  }
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);  // also forgets the steps so far
  QTextCursor writer(&document);
  writer.beginEditBlock();
  writer.setPosition(end);
  writer.insertText(text);
  writer.setPosition(0);
  writer.setPosition(end, QTextCursor::KeepAnchor);
  writer.removeSelectedText();
  writer.endEditBlock();
  document.setUndoRedoEnabled(undo);
  edit.verticalScrollBar()->setValue(0);
  edit.horizontalScrollBar()->setValue(0);
}

}  // namespace

EditBox::EditBox(Window& window, std::string name, Rect geometry, GroupBox* parent, Lines lines)
    : Control(std::make_unique<EditBoxImpl>(window, std::move(name), geometry, parentWidgetFor(window, parent),
                                            lines == Lines::Many)) {
  watchText(*this, impl().widget);
}

void EditBox::setText(const std::string& text) {
  EditBoxImpl& d = implOf(*this);
  d.given = text;
  struct Setting {
    bool& flag;
    ~Setting() { flag = false; }
  } setting{d.settingText = true};
  if (d.multiLine) {
    replacePlainText(*d.plain(), toWidget(text));
    d.plain()->document()->setModified(false);
  } else {
    d.line()->setText(QString::fromStdString(text));
    d.line()->setModified(false);
  }
}

std::string EditBox::text() const {
  const EditBoxImpl& d = implOf(*this);
  if (!d.changedByPerson()) return d.given;
  return d.multiLine ? fromWidget(*d.plain()) : d.line()->text().toStdString();
}

void EditBox::setMultiLine(bool multiLine) {
  EditBoxImpl& d = implOf(*this);
  if (d.multiLine == multiLine) return;
  const std::string kept = text();
  QWidget* replacement = makeWidget(d.parent, multiLine, d.readOnly, d.scrollBar);
  d.multiLine = multiLine;
  d.replaceWidget(replacement);
  watchText(*this, replacement);
  setText(kept);
}

bool EditBox::isMultiLine() const { return implOf(*this).multiLine; }

void EditBox::setReadOnly(bool readOnly) {
  EditBoxImpl& d = implOf(*this);
  d.readOnly = readOnly;
  if (d.multiLine)
    d.plain()->setReadOnly(readOnly);
  else
    d.line()->setReadOnly(readOnly);
}

bool EditBox::isReadOnly() const { return implOf(*this).readOnly; }

void EditBox::setVerticalScrollBar(bool on) {
  EditBoxImpl& d = implOf(*this);
  d.scrollBar = on;
  if (d.multiLine) d.plain()->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

}  // namespace toolkit
