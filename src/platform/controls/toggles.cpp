/*
 * Handles check box and radio button writes: program writes run handlers directly, while user
 * actions go through the application's dispatch.
 */
#include "platform/controls/toggles.h"

#include "platform/controls/form.h"

namespace tintaro {

void CheckBox::setChecked(bool checked) {
  if (assign(m_checked, checked) && onClick) {
    onClick();
  }
}

void CheckBox::userToggle() {
  // Through dispatch, a handler error from the user's toggle goes to the application instead of
  // back to a caller.
  owner().application().dispatch([this] { setChecked(!m_checked); });
}

void RadioButton::check() {
  if (m_checked) {
    return;
  }
  if (m_partner != nullptr) {
    // The partner is unchecked first, without its handler, so only this button's handler runs.
    m_partner->uncheckQuietly();
  }
  assign(m_checked, true);
  if (onClick) {
    onClick();
  }
}

void RadioButton::userClick() {
  owner().application().dispatch([this] { check(); });
}

void RadioButton::uncheckQuietly() {
  assign(m_checked, false);
}

}  // namespace tintaro
