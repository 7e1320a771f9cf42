#pragma once

#include "platform/controls/control.h"

namespace tintaro {

// A caption beside another control; its accelerator moves the focus to that control.
class Label : public Control {
 public:
  using Control::Control;
  ControlKind kind() const override { return ControlKind::Label; }

  Control* focusControl() const { return m_focusControl; }
  void setFocusControl(Control* control) { m_focusControl = control; }

 private:
  Control* m_focusControl = nullptr;
};

}  // namespace tintaro
