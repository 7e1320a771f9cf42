#pragma once

#include <string>

#include "platform/controls/control.h"

namespace tintaro {

// An item of a popup menu. A hidden item is never offered in the menu but still answers its
// shortcut key.
struct MenuItem {
  std::string caption;
  // The key code of the shortcut (F1 is 112); 0 for none.
  int shortcut = 0;
  bool visible = true;
  bool enabled = true;
  Handler onClick;
};

}  // namespace tintaro
