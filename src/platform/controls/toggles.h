#pragma once

#include "platform/controls/control.h"

namespace tintaro {

// A check box. A write of the other state runs the click handler, in both directions; its
// errors always go back to the writer.
class CheckBox : public Control {
 public:
  using Control::Control;
  ControlKind kind() const override { return ControlKind::CheckBox; }

  bool checked() const { return m_checked; }
  void setChecked(bool checked);
  // A click, the space bar or the accelerator.
  void userToggle();

  Handler onClick;

 private:
  bool m_checked = false;
};

// A radio button; `partner` is the other button of its group of two. Checking the
// unchecked button unchecks the partner without the partner's handler, then runs its own.
class RadioButton : public Control {
 public:
  using Control::Control;
  ControlKind kind() const override { return ControlKind::RadioButton; }

  void setPartner(RadioButton& partner) { m_partner = &partner; }
  bool checked() const { return m_checked; }
  // Checking is the only write the program makes; checking the checked button runs nothing.
  void check();
  void userClick();

  Handler onClick;

 private:
  void uncheckQuietly();

  bool m_checked = false;
  RadioButton* m_partner = nullptr;
};

}  // namespace tintaro
