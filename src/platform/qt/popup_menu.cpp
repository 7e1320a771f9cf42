#include "platform/qt/popup_menu.h"

#include <QActionGroup>
#include <vector>

#include "platform/controls/menu.h"
#include "platform/qt/form_view.h"

namespace tintaro::qt {
namespace {

void addItems(QMenu& menu, const std::vector<MenuItem*>& items, FormView& view) {
  QActionGroup* radios = nullptr;
  for (MenuItem* item : items) {
    if (!item->visible) {
      continue;
    }
    if (item->kind == MenuItemKind::Separator) {
      menu.addSeparator();
      continue;
    }
    const QString caption = fromModel(item->caption);
    if (!item->items.empty()) {
      QMenu* submenu = menu.addMenu(caption);
      submenu->setObjectName(fromModel(item->name));
      submenu->menuAction()->setObjectName(fromModel(item->name));
      submenu->setEnabled(item->enabled);
      addItems(*submenu, item->items, view);
      continue;
    }
    QAction* action = menu.addAction(caption);
    action->setObjectName(fromModel(item->name));
    action->setEnabled(item->enabled);
    if (item->kind == MenuItemKind::Check || item->kind == MenuItemKind::Radio) {
      action->setCheckable(true);
      action->setChecked(item->checked());
    }
    if (item->kind == MenuItemKind::Radio) {
      if (radios == nullptr) {
        radios = new QActionGroup(&menu);
      }
      radios->addAction(action);
    }
    // The choice runs once the menu is gone and the window is active again, so that a dialog
    // it opens becomes the active window and keeps the keys.
    QObject::connect(action, &QAction::triggered, &menu, [&view, item] {
      QMetaObject::invokeMethod(
          &view, [&view, item] { view.guarded([&view, item] { view.form().menuClick(*item); }); },
          Qt::QueuedConnection);
    });
  }
}

}  // namespace

void PopupMenuView::open(const QPoint& globalPosition) {
  if (m_view.closing()) {
    return;
  }
  // A choice runs while the menu that offered it is still on the stack: the old one goes later.
  if (m_menu != nullptr) {
    m_menu->deleteLater();
  }
  m_menu = new QMenu(m_view.window());
  m_menu->setObjectName(QStringLiteral("PopupMenu1"));
  addItems(*m_menu, m_view.form().popupItems, m_view);
  if (m_menu->actions().isEmpty()) {
    return;
  }
  m_menu->popup(globalPosition);
}

void PopupMenuView::openFromKeyboard() {
  open(m_view.window()->mapToGlobal(QPoint(0, 0)));
}

}  // namespace tintaro::qt
