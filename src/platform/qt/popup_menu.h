#pragma once

#include <QMenu>
#include <QPoint>
#include <QPointer>

namespace tintaro::qt {

class FormView;

// The window's popup menu, made anew from the form's menu items each time it opens, so that it
// always shows what the model holds: captions, checked states, enabled and visible items. A
// choice reaches the model as the user's click on its item.
class PopupMenuView {
 public:
  explicit PopupMenuView(FormView& view) : m_view(view) {}

  // Opens the menu at `globalPosition` without waiting for a choice.
  void open(const QPoint& globalPosition);
  // Opens it where a keyboard opens it: at the top-left corner of the window's client area.
  void openFromKeyboard();
  // The menu last opened, or nullptr.
  QMenu* menu() const { return m_menu.data(); }

 private:
  FormView& m_view;
  // Owned by the window, which it goes with.
  QPointer<QMenu> m_menu;
};

}  // namespace tintaro::qt
