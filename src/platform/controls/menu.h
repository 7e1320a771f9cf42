#pragma once

#include <string>
#include <vector>

#include "platform/controls/control.h"

namespace tintaro {

// The key code of F1; F2 to F24 follow it, and no other key that a shortcut takes lies at or
// above it.
inline constexpr int kKeyF1 = 112;

// What an item of a menu is: a command, a check item that toggles, one of a group of radio
// items of which one is checked, a separator line, or (a command with items) a submenu.
enum class MenuItemKind { Command, Check, Radio, Separator };

// An item of a popup menu. A hidden item is never offered in the menu but still answers its
// shortcut key. The checked state belongs to the model, as a check box's does: a view shows it
// each time the menu opens.
struct MenuItem {
  std::string name;
  // May carry an accelerator: the character after "&".
  std::string caption;
  // The key code of the shortcut (kKeyF1 for F1); 0 for none.
  int shortcut = 0;
  bool visible = true;
  bool enabled = true;
  MenuItemKind kind = MenuItemKind::Command;
  // An item with items is a submenu; opening it is all that choosing it does.
  std::vector<MenuItem*> items;
  Handler onClick;

  bool checked() const { return m_checked; }
  // A write of the other state runs the click handler, as a check box's does. Checking a radio
  // item unchecks the other radio items among `siblings` (its menu's items) without theirs;
  // unchecking a radio item is no write the program makes.
  void setChecked(bool checked, const std::vector<MenuItem*>& siblings = {});
  // The user chose the item: a check item toggles, a radio item is checked, a command runs.
  // A disabled item, a separator and a submenu do nothing.
  void click(const std::vector<MenuItem*>& siblings = {});

 private:
  bool m_checked = false;
};

}  // namespace tintaro
