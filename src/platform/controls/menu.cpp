/*
 * Carries out a menu item's choice: check items toggle, radio items check themselves and clear
 * their radio siblings, and commands run their handler.
 */
#include "platform/controls/menu.h"

namespace tintaro {

void MenuItem::setChecked(bool checked, const std::vector<MenuItem*>& siblings) {
  // An unchanged state and an unchecking of a radio item both return before any handler runs.
  if (m_checked == checked || (kind == MenuItemKind::Radio && !checked)) {
    return;
  }
  if (kind == MenuItemKind::Radio) {
    for (MenuItem* sibling : siblings) {
      if (sibling != this && sibling->kind == MenuItemKind::Radio) {
        // Siblings are cleared on the field directly, so none of their handlers run.
        sibling->m_checked = false;
      }
    }
  }
  m_checked = checked;
  if (onClick) {
    onClick();
  }
}

void MenuItem::click(const std::vector<MenuItem*>& siblings) {
  // Items with subitems are submenus, so choosing one does nothing here.
  if (!enabled || kind == MenuItemKind::Separator || !items.empty()) {
    return;
  }
  switch (kind) {
    case MenuItemKind::Check:
      setChecked(!m_checked, siblings);
      break;
    case MenuItemKind::Radio:
      setChecked(true, siblings);
      break;
    default:
      if (onClick) {
        onClick();
      }
      break;
  }
}

}  // namespace tintaro
