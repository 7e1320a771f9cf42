#pragma once

#include <QKeyEvent>

#include "platform/controls/control.h"

namespace tintaro::qt {

class FormView;

// The key code the model's shortcuts use for a key (kKeyF1 for F1), or 0 for a key without one.
int modelKeyCode(int qtKey);

// What a key pressed in the window does, before the focused widget sees it: the window's
// menu, Alt+F4, accelerators, the Tab order and pastes are the window's; the rest goes to
// the focused control's binding.
class KeyPolicy {
 public:
  explicit KeyPolicy(FormView& view) : m_view(view) {}
  // True when the key is used up.
  bool keyPress(Control* focused, const QKeyEvent& key);

 private:
  bool moveTab(bool forward);

  FormView& m_view;
};

}  // namespace tintaro::qt
