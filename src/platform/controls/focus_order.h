#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/controls/control.h"

namespace tintaro {

class Form;

// Whether the control is of a kind that takes the input focus and it, and every group box
// around it, is visible and enabled.
bool canTakeFocus(const Control& control);

// The accelerator of a caption, upper-cased: the character after a single "&"; nothing when
// the caption has none ("&&" stands for a plain ampersand).
std::optional<char> acceleratorOf(std::string_view caption);

// The Tab order as the user meets it now: the controls on the window in their tab order,
// descending into each group box at its place. Skips what cannot take the focus, what is no
// tab stop, and the unchecked radio buttons (only the checked one of a group is a stop).
std::vector<Control*> tabCycle(const Form& form);

// Alt+letter. The key is offered to the controls on the window in creation order, to a group
// box's controls when it comes to the group box; the first that can act takes it: a label
// moves the focus to its control if that can take it, a button is clicked if enabled, the
// check box gets the focus and toggles, a radio button gets the focus and is checked.
// Returns whether anything took the key.
bool performAccelerator(Form& form, char letter);

// An arrow key on a control: the focus moves to the next (`forward`) or previous control of
// the same group box in tab order, wrapping around within it and skipping what cannot take the
// focus; whether a control is a tab stop does not matter here. A radio button reached this way
// is checked, as any radio button the keyboard reaches. Returns the control that took the
// focus; nullptr, and nothing changes, when no other control of the group box can take it.
Control* moveFocusInGroup(Form& form, Control& from, bool forward);

}  // namespace tintaro
