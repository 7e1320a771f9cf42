#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

namespace tintaro::qt {

// What a spin edit's field offers beyond its text: a number within a range.
struct AccessibleNumber {
  std::function<int()> value;
  int minimum = 0;
  int maximum = 0;
  // The user's setting of the value as a whole.
  std::function<void(qint64)> setValue;
};

// What an edit field is to assistive technology, and how a change through it reaches the
// model: the same way as typing.
struct AccessibleInput {
  // What of `text` typing would let into a field that keeps `kept` characters of its own.
  std::function<QString(const QString& text, qsizetype kept)> typeable;
  // The user's edit: the field's whole new text.
  std::function<void(const QString& text)> edit;
  // For a spin edit, its number.
  std::optional<AccessibleNumber> number;
};

// A text edit, or the field that stands for a whole spin edit. Reading goes to the field; every
// change goes through `AccessibleInput`, from the event loop once the request is answered,
// like the keys that type it: what the filters let through, the change handler and the Start
// rule with it.
class AccessibleTextField : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface,
                            public QAccessibleValueInterface {
 public:
  AccessibleTextField(QLineEdit* line, AccessibleInput input);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessibleInterface* parent() const override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text kind) const override;
  void setText(QAccessible::Text kind, const QString& text) override;

  // Text.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // Editable text.
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

  // Value, for a spin edit.
  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  QLineEdit* line() const { return static_cast<QLineEdit*>(widget()); }

  AccessibleInput m_input;
};

}  // namespace tintaro::qt
