/*
 * Computes keyboard navigation over a form's controls: the Tab cycle, Alt+letter accelerators and
 * arrow-key moves within a group box. Each works from the form's creation-ordered control list,
 * regrouped by parent. Tab order comes from a stable sort on tabOrder, and a group box is entered
 * at its own place rather than listed as a member. Usability is checked up the parent chain, so a
 * hidden or disabled group box blocks every control inside it. Focus moves go through
 * Form::setFocus, so the view is told.
 */
#include "platform/controls/focus_order.h"

#include <algorithm>

#include "platform/base/ascii.h"
#include "platform/controls/form.h"
#include "platform/controls/label.h"
#include "platform/controls/toggles.h"

namespace tintaro {
namespace {

bool isFocusableKind(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button:
    case ControlKind::TextEdit:
    case ControlKind::SpinEdit:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::Memo:
      return true;
    default:
      return false;
  }
}

bool usable(const Control& control) {
  // Walks from the control up through its group boxes; a hidden or disabled level at any height
  // makes it unusable.
  for (const Control* c = &control; c != nullptr; c = c->parent()) {
    if (!c->visible() || !c->enabled()) {
      return false;
    }
  }
  return true;
}

// The children of `parent` (nullptr: the window) in creation order.
std::vector<Control*> childrenOf(const Form& form, const Control* parent) {
  std::vector<Control*> children;
  for (Control* control : form.controls()) {
    if (control->parent() == parent) {
      children.push_back(control);
    }
  }
  return children;
}

// The children of `parent` in tab order; equal tab orders keep their creation order.
std::vector<Control*> childrenInTabOrder(const Form& form, const Control* parent) {
  std::vector<Control*> children = childrenOf(form, parent);
  // stable_sort keeps creation order among equal tab orders, such as the default -1 of controls
  // that never got one.
  std::stable_sort(children.begin(), children.end(), [](const Control* a, const Control* b) {
    return a->tabOrder() < b->tabOrder();
  });
  return children;
}

// Every control inside `parent` in tab order, descending into the group boxes it holds.
void collectInTabOrder(const Form& form, const Control* parent, std::vector<Control*>& order) {
  for (Control* child : childrenInTabOrder(form, parent)) {
    // A group box is never a member itself; its children take its slot in the order.
    if (child->kind() == ControlKind::GroupBox) {
      collectInTabOrder(form, child, order);
    } else {
      order.push_back(child);
    }
  }
}

void collectTabStops(const Form& form, const Control* parent, std::vector<Control*>& cycle) {
  for (Control* child : childrenInTabOrder(form, parent)) {
    if (child->kind() == ControlKind::GroupBox) {
      // A hidden or disabled group box contributes none of its controls, however usable they are.
      if (usable(*child)) {
        collectTabStops(form, child, cycle);
      }
      continue;
    }
    if (!child->tabStop() || !canTakeFocus(*child)) {
      continue;
    }
    // Only the checked radio button is a stop, so a group with none checked has no stop at all.
    if (child->kind() == ControlKind::RadioButton &&
        !static_cast<const RadioButton*>(child)->checked()) {
      continue;
    }
    cycle.push_back(child);
  }
}

// Acts on the accelerator if `control` owns it and can use it now.
bool act(Form& form, Control& control) {
  switch (control.kind()) {
    case ControlKind::Label: {
      // A label acts only through its focus control; a label without one, or whose target cannot
      // take focus, lets the key go on.
      Control* target = static_cast<Label&>(control).focusControl();
      if (target == nullptr || !canTakeFocus(*target)) {
        return false;
      }
      form.setFocus(*target);
      return true;
    }
    case ControlKind::Button:
      if (!usable(control)) {
        return false;
      }
      static_cast<Button&>(control).click();
      return true;
    case ControlKind::CheckBox:
      if (!canTakeFocus(control)) {
        return false;
      }
      form.setFocus(control);
      static_cast<CheckBox&>(control).userToggle();
      return true;
    case ControlKind::RadioButton:
      if (!canTakeFocus(control)) {
        return false;
      }
      form.setFocus(control);
      static_cast<RadioButton&>(control).userClick();
      return true;
    default:
      return false;
  }
}

bool offer(Form& form, const Control* parent, char key) {
  for (Control* control : childrenOf(form, parent)) {
    // A control whose caption matches but cannot act does not end the search; the key goes on to
    // later controls.
    if (acceleratorOf(control->caption()) == key && act(form, *control)) {
      return true;
    }
    // A group box's own caption is tried first, since act returns false for it, then its children
    // before the next sibling.
    if (control->kind() == ControlKind::GroupBox && offer(form, control, key)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool canTakeFocus(const Control& control) {
  return isFocusableKind(control.kind()) && usable(control);
}

std::optional<char> acceleratorOf(std::string_view caption) {
  // The bound i + 1 < size means a trailing "&" has no character after it and yields nothing.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') {
      continue;
    }
    if (caption[i + 1] == '&') {
      // Skips the second "&" of a pair, so "a&&b" has no accelerator while "&&&x" gives X.
      ++i;
      continue;
    }
    return asciiUpper(caption[i + 1]);
  }
  return std::nullopt;
}

std::vector<Control*> tabCycle(const Form& form) {
  std::vector<Control*> cycle;
  collectTabStops(form, nullptr, cycle);
  return cycle;
}

bool performAccelerator(Form& form, char letter) {
  return offer(form, nullptr, asciiUpper(letter));
}

Control* moveFocusInGroup(Form& form, Control& from, bool forward) {
  std::vector<Control*> group;
  collectInTabOrder(form, from.parent(), group);
  const auto start = std::find(group.begin(), group.end(), &from);
  // The control is not in the list when it is a group box itself, since those are never collected.
  if (start == group.end()) {
    return nullptr;
  }
  const std::size_t count = group.size();
  const auto index = static_cast<std::size_t>(start - group.begin());
  // step runs from 1 to count - 1, so the starting control is never chosen again; for example, 4
  // controls, index 0, backward visits 3, 2, 1.
  for (std::size_t step = 1; step < count; ++step) {
    Control* next = group[forward ? (index + step) % count : (index + count - step) % count];
    if (!canTakeFocus(*next)) {
      continue;
    }
    form.setFocus(*next);
    if (next->kind() == ControlKind::RadioButton) {
      static_cast<RadioButton*>(next)->userClick();
    }
    return next;
  }
  return nullptr;
}

}  // namespace tintaro
