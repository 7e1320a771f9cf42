/*
 * Keeps the window model: the controls and timers registered with it, the focused control, the
 * popup menu, and the show and close cycle. Every focus change passes through moveFocus, which
 * gives the control losing focus its focusLeave; setFocus also checks canTakeFocus and tells the
 * view. Menu shortcuts and clicks, the close handler, and change handlers after the first show run
 * through the application's dispatch, so their errors become error reports.
 */
#include "platform/controls/form.h"

#include <algorithm>
#include <climits>

#include "platform/controls/focus_order.h"

namespace tintaro {

void Form::unregisterControl(Control& control) {
  std::erase(m_controls, &control);
  // A destroyed control that had the focus leaves none, so focusedControl never points at a
  // control that is gone.
  if (m_focused == &control) {
    m_focused = nullptr;
  }
}

void Form::unregisterTimer(Timer& timer) {
  std::erase(m_timers, &timer);
}

void Form::setPosition(int left, int top) {
  m_left = left;
  m_top = top;
}

Bounds Form::clientRect() const {
  int left = INT_MAX;
  int top = INT_MAX;
  int right = INT_MIN;
  int bottom = INT_MIN;
  for (const Control* control : m_controls) {
    if (control->parent() != nullptr || !control->visible()) {
      continue;
    }
    const Bounds& b = control->bounds();
    left = std::min(left, b.left);
    top = std::min(top, b.top);
    right = std::max(right, b.left + b.width);
    bottom = std::max(bottom, b.top + b.height);
  }
  // With no visible top-level control, an empty rectangle is returned instead of one built from
  // the INT limits.
  if (left == INT_MAX) {
    return {};
  }
  // Example: controls at (8,8,100,20) and (8,40,50,20) give {8, 8, 100, 52}.
  return {left, top, right - left, bottom - top};
}

void Form::setFont(std::string name, int pixelHeight) {
  m_fontName = std::move(name);
  m_fontPixelHeight = pixelHeight;
}

void Form::setFixedFont(std::string name, int pixelHeight) {
  m_fixedFontName = std::move(name);
  m_fixedFontPixelHeight = pixelHeight;
}

void Form::setFocus(Control& control) {
  if (!canTakeFocus(control)) {
    return;
  }
  // The view is told only after the model has moved; userFocus skips this step because the view
  // has already moved its own focus.
  moveFocus(control);
  if (m_onFocus) {
    m_onFocus(control);
  }
}

void Form::userFocus(Control& control) {
  moveFocus(control);
}

void Form::moveFocus(Control& control) {
  Control* previous = m_focused;
  m_focused = &control;
  // Refocusing the control that already has focus sends no focus-leave.
  if (previous != nullptr && previous != &control) {
    previous->focusLeave();
  }
}

namespace {

MenuItem* findShortcut(const std::vector<MenuItem*>& items, int keyCode) {
  for (MenuItem* item : items) {
    if (item->shortcut == keyCode) {
      return item;
    }
    if (MenuItem* inner = findShortcut(item->items, keyCode); inner != nullptr) {
      return inner;
    }
  }
  return nullptr;
}

// The items of the menu that holds `item`, or nullptr when no menu below `items` does.
const std::vector<MenuItem*>* menuHolding(const std::vector<MenuItem*>& items,
                                          const MenuItem& item) {
  for (const MenuItem* candidate : items) {
    if (candidate == &item) {
      return &items;
    }
    if (const auto* inner = menuHolding(candidate->items, item); inner != nullptr) {
      return inner;
    }
  }
  return nullptr;
}

}  // namespace

bool Form::shortcut(int keyCode) {
  // Key code 0 never matches, not even items whose shortcut is 0.
  if (keyCode == 0) {
    return false;
  }
  MenuItem* item = findShortcut(popupItems, keyCode);
  if (item == nullptr) {
    return false;
  }
  // A disabled item or one without a handler still counts as taking the key.
  if (item->enabled && item->onClick) {
    m_application.dispatch(item->onClick);
  }
  return true;
}

bool Form::menuClick(MenuItem& item) {
  const std::vector<MenuItem*>* siblings = menuHolding(popupItems, item);
  static const std::vector<MenuItem*> none;
  // The click gets the list of its own menu's items; an item not found under the popup menu gets
  // an empty list.
  return m_application.dispatch([&] { item.click(siblings != nullptr ? *siblings : none); });
}

void Form::show() {
  m_visible = true;
  m_everShown = true;
  if (m_onShow) {
    m_onShow();
  }
  // Only when no control has the focus yet; a later show keeps the existing focus.
  if (m_focused == nullptr) {
    const auto cycle = tabCycle(*this);
    if (!cycle.empty()) {
      setFocus(*cycle.front());
    }
  }
}

bool Form::close() {
  // onCloseFailed is asked only after the close handler threw; the form stays open when it is
  // missing or returns false.
  if (onClose && !m_application.dispatch(onClose) && !(onCloseFailed && onCloseFailed())) {
    return false;
  }
  m_visible = false;
  if (m_onHide) {
    m_onHide();
  }
  m_application.terminate();
  return true;
}

void Form::runChangeHandler(const std::function<void()>& handler) {
  if (!handler) {
    return;
  }
  // Before the first show, the handler runs directly, so an error reaches the code that changed
  // the text.
  if (!m_everShown) {
    handler();
    return;
  }
  m_application.dispatch(handler);
}

}  // namespace tintaro
