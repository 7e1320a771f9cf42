#pragma once

#include <cstdint>
#include <string>

#include "platform/controls/control.h"

namespace tintaro {

// A single-line text edit. A write that changes the text runs the change handler after the
// new text is in place; writing the same text runs nothing.
class TextEdit : public Control {
 public:
  explicit TextEdit(Form& owner, std::string text = {}, int maxLength = 0);
  ControlKind kind() const override { return ControlKind::TextEdit; }

  const std::string& text() const { return m_text; }
  // A write by the program; the typing limit does not apply to it.
  void setText(std::string text);
  // The text after an edit by the user, which is dispatched like any user action.
  void userSetText(std::string text);
  // How many characters the user may type; 0 for no limit.
  int maxLength() const { return m_maxLength; }

  Handler onChange;
  Handler onDblClick;
  void userDblClick();

 private:
  std::string m_text;
  int m_maxLength;
};

// An edit field for an integer with a minimum and a maximum. The text is what is shown; the
// value is read from the text and clamped only when it is written.
class SpinEdit : public Control {
 public:
  SpinEdit(Form& owner, std::int32_t minValue, std::int32_t maxValue, std::int32_t value);
  ControlKind kind() const override { return ControlKind::SpinEdit; }

  std::int32_t minValue() const { return m_minValue; }
  std::int32_t maxValue() const { return m_maxValue; }

  const std::string& text() const { return m_text; }
  void setText(std::string text);
  void userSetText(std::string text);

  // The text under the strict integer conversion, not clamped; the minimum when it does not
  // convert.
  std::int32_t value() const;
  // Clamps the value into the range and shows it in decimal.
  void setValue(std::int64_t value);
  // A value the user sets as a whole (assistive technology), clamped like a write.
  void userSetValue(std::int64_t value);

  // What the field does when the focus leaves it: an out-of-range number is clamped; a text
  // that does not convert stays. The form calls it when the focus moves on.
  void focusLeave() override;
  // The arrow keys and spin buttons: the value read plus or minus one, clamped.
  void stepBy(int delta);

  Handler onChange;

 private:
  std::int32_t m_minValue;
  std::int32_t m_maxValue;
  std::string m_text;
};

}  // namespace tintaro
