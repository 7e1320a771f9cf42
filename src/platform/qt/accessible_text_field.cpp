#include "platform/qt/accessible_text_field.h"

#include <QFontMetrics>
#include <algorithm>
#include <utility>

#include "platform/qt/accessible_controls.h"
#include "platform/qt/accessible_factory.h"

namespace tintaro::qt {

AccessibleTextField::AccessibleTextField(QLineEdit* line, AccessibleInput input)
    : QAccessibleWidget(line, input.number ? QAccessible::SpinBox : QAccessible::EditableText),
      m_input(std::move(input)) {}

void* AccessibleTextField::interface_cast(QAccessible::InterfaceType type) {
  switch (type) {
    case QAccessible::TextInterface:
      return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
      return static_cast<QAccessibleEditableTextInterface*>(this);
    case QAccessible::ValueInterface:
      // Only a spin edit's field offers the value interface; a plain edit reports none.
      return m_input.number ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    default:
      return QAccessibleWidget::interface_cast(type);
  }
}

QAccessibleInterface* AccessibleTextField::parent() const {
  // Standing in for its spin edit, the field takes the spin edit's place in its group box.
  if (QWidget* original = standsInFor(line()); original != nullptr) {
    // E.g. a spin edit inside a group box: the field's parent is the group box, not the spin edit
    // around the field.
    return QAccessible::queryAccessibleInterface(original->parentWidget());
  }
  return QAccessibleWidget::parent();
}

QAccessible::State AccessibleTextField::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // Editable only when the field is both writable and enabled, while readOnly follows the field's
  // own flag alone.
  state.editable = !line()->isReadOnly() && line()->isEnabled();
  state.readOnly = line()->isReadOnly();
  state.selectableText = true;
  return state;
}

QString AccessibleTextField::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Value) {
    return line()->text();
  }
  return QAccessibleWidget::text(kind);
}

void AccessibleTextField::setText(QAccessible::Text kind, const QString& text) {
  if (kind == QAccessible::Value) {
    // Setting the value replaces the whole text through the same queued edit path as typing.
    replaceText(0, characterCount(), text);
    return;
  }
  QAccessibleWidget::setText(kind, text);
}

void AccessibleTextField::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
  if (selectionIndex == 0 && line()->hasSelectedText()) {
    *startOffset = static_cast<int>(line()->selectionStart());
    *endOffset = *startOffset + static_cast<int>(line()->selectedText().size());
  }
}

int AccessibleTextField::selectionCount() const {
  return line()->hasSelectedText() ? 1 : 0;
}

void AccessibleTextField::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void AccessibleTextField::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) {
    line()->deselect();
  }
}

void AccessibleTextField::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex == 0) {
    // QLineEdit takes a start and a length, e.g. offsets 2 and 5 select three characters.
    line()->setSelection(startOffset, endOffset - startOffset);
  }
}

int AccessibleTextField::cursorPosition() const {
  return static_cast<int>(line()->cursorPosition());
}

void AccessibleTextField::setCursorPosition(int position) {
  line()->setCursorPosition(position);
}

QString AccessibleTextField::text(int startOffset, int endOffset) const {
  const QString whole = line()->text();
  startOffset = std::clamp(startOffset, 0, static_cast<int>(whole.size()));
  // The end is clamped to at least the start, so reversed offsets give an empty string.
  endOffset = std::clamp(endOffset, startOffset, static_cast<int>(whole.size()));
  return whole.mid(startOffset, endOffset - startOffset);
}

int AccessibleTextField::characterCount() const {
  return static_cast<int>(line()->text().size());
}

QRect AccessibleTextField::characterRect(int offset) const {
  const QString whole = line()->text();
  // An offset outside the text gives an empty rect.
  if (offset < 0 || offset >= whole.size()) {
    return {};
  }
  // Measured from the caret, which the field places for its own scrolling.
  const QFontMetrics metrics(line()->font());
  const QRect caret = line()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // E.g. caret at x=40 after three characters 30 wide, offset 1 after 10: left = 40 + 10 − 30 =
  // 20.
  const int left = caret.x() + metrics.horizontalAdvance(whole.left(offset)) -
                   metrics.horizontalAdvance(whole.left(line()->cursorPosition()));
  const QRect local(left, caret.y(), metrics.horizontalAdvance(whole.at(offset)), caret.height());
  return QRect(line()->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleTextField::offsetAtPoint(const QPoint& point) const {
  const QPoint local = line()->mapFromGlobal(point);
  // A point outside the field gives -1.
  return line()->rect().contains(local) ? static_cast<int>(line()->cursorPositionAt(local)) : -1;
}

void AccessibleTextField::scrollToSubstring(int, int endIndex) {
  // Scrolling is done only by moving the caret to the end; the start index is not used.
  line()->setCursorPosition(endIndex);
}

// No text attributes are offered; every offset reports an empty run at itself.
QString AccessibleTextField::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = offset;
  *endOffset = offset;
  return {};
}

void AccessibleTextField::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, QString());
}

void AccessibleTextField::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void AccessibleTextField::replaceText(int startOffset, int endOffset, const QString& text) {
  // Worked out when it runs, against the text the field then holds, so that requests that
  // come in a row build on one another as keys typed in a row do.
  runSoon(line(), [this, startOffset, endOffset, text] {
    if (!line()->isEnabled() || line()->isReadOnly()) {
      return;
    }
    const QString before = line()->text();
    const auto size = static_cast<int>(before.size());
    // E.g. "abc" with 1..2 replaced by "X": kept = 3 − 1 = 2, typeable lets in "X", and the result
    // is "aXc".
    const int start = std::clamp(startOffset, 0, size);
    const int end = std::clamp(endOffset, start, size);
    const QString after =
        before.left(start) + m_input.typeable(text, size - (end - start)) + before.mid(end);
    // When the filters let nothing through and the text stays the same, no edit is reported.
    if (after != before) {
      m_input.edit(after);
    }
  });
}

QVariant AccessibleTextField::currentValue() const {
  return m_input.number ? QVariant(m_input.number->value()) : QVariant();
}

void AccessibleTextField::setCurrentValue(const QVariant& value) {
  bool converted = false;
  const qint64 number = value.toLongLong(&converted);
  // A value that does not convert to a number is ignored, and so is any value for a plain edit.
  if (!m_input.number || !converted) {
    return;
  }
  runSoon(line(), [this, number] {
    // Whether the field is enabled is checked again when the change runs, not when it was asked
    // for.
    if (line()->isEnabled()) {
      m_input.number->setValue(number);
    }
  });
}

QVariant AccessibleTextField::maximumValue() const {
  return m_input.number ? QVariant(m_input.number->maximum) : QVariant();
}

QVariant AccessibleTextField::minimumValue() const {
  return m_input.number ? QVariant(m_input.number->minimum) : QVariant();
}

QVariant AccessibleTextField::minimumStepSize() const {
  // Whole numbers only, so the smallest step is 1.
  return m_input.number ? QVariant(1) : QVariant();
}

}  // namespace tintaro::qt
