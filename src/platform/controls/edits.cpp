/*
 * Keeps the edit fields' state and sends their changes through the form. A program write that
 * changes the text runs onChange through the form's runChangeHandler. The user* methods wrap the
 * same writes in the application's dispatch, so an error is reported instead of thrown. SpinEdit
 * stores only text: its value is parsed on each read and clamped only by setValue.
 */
#include "platform/controls/edits.h"

#include <algorithm>

#include "platform/base/int_conversion.h"
#include "platform/controls/form.h"

namespace tintaro {

TextEdit::TextEdit(Form& owner, std::string text, int maxLength)
    : Control(owner), m_text(std::move(text)), m_maxLength(maxLength) {
  setColor(clWindow);
}

void TextEdit::setText(std::string text) {
  if (assign(m_text, std::move(text))) {
    owner().runChangeHandler(onChange);
  }
}

void TextEdit::userSetText(std::string text) {
  owner().application().dispatch([&] { setText(std::move(text)); });
}

void TextEdit::userDblClick() {
  if (onDblClick) {
    owner().application().dispatch(onDblClick);
  }
}

SpinEdit::SpinEdit(Form& owner, std::int32_t minValue, std::int32_t maxValue, std::int32_t value)
    : Control(owner), m_minValue(minValue), m_maxValue(maxValue), m_text(intToStr(value)) {
  setColor(clWindow);
}

void SpinEdit::setText(std::string text) {
  if (assign(m_text, std::move(text))) {
    owner().runChangeHandler(onChange);
  }
}

void SpinEdit::userSetText(std::string text) {
  owner().application().dispatch([&] { setText(std::move(text)); });
}

std::int32_t SpinEdit::value() const {
  // A text that does not convert, such as an empty one, reads as the minimum.
  return tryStrToInt(m_text).value_or(m_minValue);
}

void SpinEdit::setValue(std::int64_t value) {
  // The clamp works in 64 bits, so value() plus a step cannot wrap before it is clamped; for
  // example, range 0..10 and value 12 writes "10".
  setText(intToStr(std::clamp<std::int64_t>(value, m_minValue, m_maxValue)));
}

void SpinEdit::userSetValue(std::int64_t value) {
  owner().application().dispatch([&] { setValue(value); });
}

void SpinEdit::focusLeave() {
  const auto current = tryStrToInt(m_text);
  // A text that does not convert stays as typed; only a number outside the range is rewritten.
  if (current && (*current < m_minValue || *current > m_maxValue)) {
    owner().application().dispatch([&] { setValue(*current); });
  }
}

void SpinEdit::stepBy(int delta) {
  owner().application().dispatch([&] { setValue(std::int64_t{value()} + delta); });
}

}  // namespace tintaro
