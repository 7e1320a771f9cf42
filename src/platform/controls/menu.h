#pragma once

#include <string>

#include "platform/controls/control.h"

namespace tintaro {

// The key code of F1; F2 to F24 follow it, and no other key that a shortcut takes lies at or
// above it.
inline constexpr int kKeyF1 = 112;

// An item of a popup menu. A hidden item is never offered in the menu but still answers its
// shortcut key.
struct MenuItem {
  std::string caption;
  // The key code of the shortcut (kKeyF1 for F1); 0 for none.
  int shortcut = 0;
  bool visible = true;
  bool enabled = true;
  Handler onClick;
};

}  // namespace tintaro
