/*
 * Decides for each key pressed in the window whether the window uses it or passes it on to the
 * focused control's binding. keyPress tries its steps in a fixed order: the popup menu keys, the
 * form's shortcuts, Alt+F4, Alt accelerators, paste, Tab and Escape, and last the binding; the
 * first step that takes the key ends the search. modelKeyCode turns toolkit key codes into the
 * model's codes for both the shortcut step and the accelerator step. Calls into the form run
 * through the view's guarded wrapper.
 */
#include "platform/qt/key_policy.h"

#include <QClipboard>
#include <algorithm>

#include "platform/controls/focus_order.h"
#include "platform/controls/menu.h"
#include "platform/qt/form_view.h"

namespace tintaro::qt {

int modelKeyCode(int qtKey) {
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
    // F-keys map to consecutive codes from kKeyF1: F3 gives kKeyF1 + 2.
    return kKeyF1 + (qtKey - Qt::Key_F1);
  }
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
    // The toolkit's codes for letters and digits equal their upper-case ASCII values, so they
    // compare directly with 'A' and '0'.
    return qtKey;
  }
  return 0;
}

bool KeyPolicy::moveTab(bool forward) {
  Form& form = m_view.form();
  const std::vector<Control*> cycle = tabCycle(form);
  if (cycle.empty()) {
    return true;
  }
  const auto current = std::find(cycle.begin(), cycle.end(), form.focusedControl());
  std::size_t next = 0;
  if (current == cycle.end()) {
    // With no focused control in the cycle, Tab starts at the first control and Shift+Tab at the
    // last.
    next = forward ? 0 : cycle.size() - 1;
  } else {
    const auto index = static_cast<std::size_t>(current - cycle.begin());
    // Wraps at both ends: with 3 controls, forward from index 2 gives 0, and backward from 0 gives
    // (0 + 3 - 1) % 3 = 2.
    next = forward ? (index + 1) % cycle.size() : (index + cycle.size() - 1) % cycle.size();
  }
  m_view.setFocusReason(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  m_view.guarded([&] { form.setFocus(*cycle[next]); });
  return true;
}

bool KeyPolicy::keyPress(Control* focused, const QKeyEvent& key) {
  Form& form = m_view.form();
  const Qt::KeyboardModifiers modifiers =
      key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // The context-menu key and Shift+F10 open the window's menu.
  if ((key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
      (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
    m_view.popupMenu().openFromKeyboard();
    return true;
  }
  // The window's menu sees every key first, hidden items included (F1 for the help).
  if (const int code = modelKeyCode(key.key()); code != 0 && !(modifiers & Qt::AltModifier)) {
    bool taken = false;
    // Plain letters and digits are never offered as shortcuts, so they reach the control as
    // typing; with Ctrl or Shift they are offered.
    if (!(code >= 'A' && code <= 'Z' && modifiers == Qt::NoModifier) &&
        !(code >= '0' && code <= '9' && modifiers == Qt::NoModifier)) {
      m_view.guarded([&] { taken = form.shortcut(code); });
    }
    if (taken) {
      return true;
    }
  }
  // Alt+F4 closes as the close box does, also where no window manager turns it into a close.
  if (modifiers == Qt::AltModifier && key.key() == Qt::Key_F4) {
    m_view.window()->close();
    return true;
  }
  if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier)) {
    const int code = modelKeyCode(key.key());
    // Only codes below kKeyF1 go to the accelerators.
    if (code != 0 && code < kKeyF1) {
      m_view.guarded([&] { performAccelerator(form, static_cast<char>(code)); });
      return true;
    }
  }
  ControlBinding* binding = focused != nullptr ? m_view.bindingOf(*focused) : nullptr;
  if (binding != nullptr && key.matches(QKeySequence::Paste) &&
      binding->paste(QClipboard::Clipboard)) {
    return true;
  }
  // Any remaining Ctrl or Alt combination is left to the focused widget.
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
    return false;
  }
  switch (key.key()) {
    case Qt::Key_Tab:
      return moveTab(!(modifiers & Qt::ShiftModifier));
    case Qt::Key_Backtab:
      return moveTab(false);
    case Qt::Key_Escape:
      // Escape is used up here and never reaches the binding.
      return true;
    default:
      break;
  }
  return binding != nullptr && binding->keyPress(key);
}

}  // namespace tintaro::qt
