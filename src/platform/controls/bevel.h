#pragma once

#include "platform/controls/control.h"

namespace tintaro {

// A lowered one-pixel frame drawn around other controls; it holds no state of its own.
class Bevel : public Control {
 public:
  using Control::Control;
  ControlKind kind() const override { return ControlKind::Bevel; }
};

}  // namespace tintaro
