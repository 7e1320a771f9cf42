/*
 * Takes the application's events for the widgets of one form's window and routes them to the
 * form's own handling. The constructor installs the filter on the whole application, and the
 * destructor removes it. Six event types pass the first check, and only while the view is not
 * closing. Each event is then tied to the control binding that owns the widget. Key presses go to
 * the key policy. A focus change reaches the form's model before the binding hears of it.
 */
#include "platform/qt/window_event_filter.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/controls/menu.h"
#include "platform/qt/form_view.h"

namespace tintaro::qt {

WindowEventFilter::WindowEventFilter(FormView& view) : m_view(view), m_keys(view) {
  qApp->installEventFilter(this);
}

WindowEventFilter::~WindowEventFilter() {
  qApp->removeEventFilter(this);
}

bool WindowEventFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::FocusIn &&
      type != QEvent::ContextMenu && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseButtonRelease) {
    return false;
  }
  // The cast on the next line relies on the isWidgetType check made here.
  if (m_view.closing() || !watched->isWidgetType()) {
    return false;
  }
  // Widgets of other top-level windows keep their normal handling.
  if (static_cast<QWidget*>(watched)->window() != m_view.window()) {
    return false;
  }
  // This is null for a widget that no binding owns, and each case below checks for that.
  ControlBinding* owner = m_view.focusOwner(watched);
  switch (type) {
    case QEvent::ContextMenu: {
      // The window's popup menu takes the place of the edits' own menu.
      auto* request = static_cast<QContextMenuEvent*>(event);
      if (request->reason() == QContextMenuEvent::Mouse) {
        m_view.popupMenu().open(request->globalPos());
      } else {
        m_view.popupMenu().openFromKeyboard();
      }
      return true;
    }
    case QEvent::ShortcutOverride: {
      // Every key goes to the window's own handling first, never to the toolkit's mnemonics.
      auto* key = static_cast<QKeyEvent*>(event);
      // Accepting the override stops Qt from firing a shortcut, so the key arrives as a KeyPress
      // instead.
      if ((key->modifiers() & Qt::AltModifier) || modelKeyCode(key->key()) >= kKeyF1) {
        event->accept();
        return true;
      }
      return false;
    }
    case QEvent::KeyPress:
      // A key on a widget that no binding owns goes to the form's currently focused control.
      return m_keys.keyPress(owner != nullptr ? &owner->control() : m_view.form().focusedControl(),
                             *static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn: {
      if (owner == nullptr || owner->focusWidget() != watched) {
        return false;
      }
      Control& control = owner->control();
      // The model's focus changes only when it differs, and guarded wraps that change.
      if (m_view.form().focusedControl() != &control) {
        m_view.guarded([&] { m_view.form().userFocus(control); });
      }
      owner->focusIn(static_cast<QFocusEvent*>(event)->reason());
      // Returning false lets the widget still process its own focus event.
      return false;
    }
    case QEvent::MouseButtonRelease:
      // The middle button pastes the selection; it keeps to the edit's limit as well.
      if (owner == nullptr || owner->focusWidget() != watched ||
          static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton ||
          !QGuiApplication::clipboard()->supportsSelection()) {
        return false;
      }
      // When paste returns false, the edit's default middle-button handling still runs.
      return owner->paste(QClipboard::Selection);
    case QEvent::MouseButtonDblClick:
      return owner != nullptr && owner->doubleClick();
    default:
      return false;
  }
}

}  // namespace tintaro::qt
