#include "platform/qt/accessible_controls.h"

#include <QMetaObject>
#include <utility>

#include "platform/qt/accessible_factory.h"

namespace tintaro::qt {

void runSoon(QObject* context, std::function<void()> action) {
  // The queued call is tied to `context`, so Qt drops it if that object is destroyed before the
  // event loop reaches it.
  QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

AccessibleButton::AccessibleButton(QWidget* widget, AccessiblePress press)
    : QAccessibleWidget(widget, press.role), m_press(std::move(press)) {}

QAccessible::State AccessibleButton::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // Only a control given a `checked` callback reports itself checkable; any other keeps the base
  // state unchanged.
  if (m_press.checked) {
    state.checkable = true;
    state.checked = m_press.checked();
  }
  return state;
}

QString AccessibleButton::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Accelerator) {
    return m_press.accelerator;
  }
  return QAccessibleWidget::text(kind);
}

QStringList AccessibleButton::actionNames() const {
  // The control's own action comes first, ahead of the widget's default actions.
  return QStringList(m_press.action) + QAccessibleWidget::actionNames();
}

void AccessibleButton::doAction(const QString& action) {
  // A toggle and a press are the same click; a tool may ask for either.
  const bool clicks = action == m_press.action ||
                      (m_press.checked && (action == pressAction() || action == toggleAction()));
  if (!clicks) {
    QAccessibleWidget::doAction(action);
    return;
  }
  // A disabled control ignores the request, as it would a mouse click; this check is made now, not
  // when the queued press later runs.
  if (widget()->isEnabled()) {
    runSoon(widget(), m_press.press);
  }
}

QStringList AccessibleButton::keyBindingsForAction(const QString& action) const {
  if (action == m_press.action && !m_press.accelerator.isEmpty()) {
    return {m_press.accelerator};
  }
  return QAccessibleWidget::keyBindingsForAction(action);
}

QString AccessibleFigure::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Name) {
    return widget()->accessibleName();
  }
  return QAccessibleWidget::text(kind);
}

QObjectList AccessibleGroup::members() const {
  QObjectList members;
  for (QObject* child : widget()->children()) {
    // Child windows such as dialogs are left out, and a spin edit is listed as the field that
    // stands in for it.
    if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow()) {
      members.append(accessibleStandIn(static_cast<QWidget*>(child)));
    }
  }
  return members;
}

int AccessibleGroup::childCount() const {
  return static_cast<int>(members().size());
}

QAccessibleInterface* AccessibleGroup::child(int index) const {
  // The list is built afresh here, so the index refers to the children as they are at this moment.
  const QObjectList list = members();
  return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list.at(index))
                                           : nullptr;
}

int AccessibleGroup::indexOfChild(const QAccessibleInterface* child) const {
  return child == nullptr ? -1 : static_cast<int>(members().indexOf(child->object()));
}

}  // namespace tintaro::qt
