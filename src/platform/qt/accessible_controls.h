#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>
#include <functional>

namespace tintaro::qt {

// What a control that is pressed or toggled is to assistive technology.
struct AccessiblePress {
  QAccessible::Role role = QAccessible::Button;
  // The action it offers: QAccessibleActionInterface::pressAction() or toggleAction().
  QString action;
  // The user's click on the control.
  std::function<void()> press;
  // Whether it is checked; empty for a control that is never checked.
  std::function<bool()> checked;
  // The key that presses it, as "Alt+F"; empty for none.
  QString accelerator;
};

// A button, swatch, check box or radio button. Pressing or toggling it through the
// accessibility interface is the user's click: it runs from the event loop, after the request
// has been answered, so a dialog or box that the click opens does not hold up the screen
// reader that asked.
class AccessibleButton : public QAccessibleWidget {
 public:
  AccessibleButton(QWidget* widget, AccessiblePress press);

  QAccessible::State state() const override;
  QString text(QAccessible::Text kind) const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString& action) const override;

 private:
  AccessiblePress m_press;
};

// A group box, whose members are shown in the tree as what stands in for each of them.
class AccessibleGroup : public QAccessibleWidget {
 public:
  explicit AccessibleGroup(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Grouping) {}

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

 private:
  QObjectList members() const;
};

// A picture or a line: named by its own name only, not by the group box it is in, as the
// toolkit would name it.
class AccessibleFigure : public QAccessibleWidget {
 public:
  AccessibleFigure(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
  QString text(QAccessible::Text kind) const override;
};

// Runs `action` from the event loop, unless `context` is gone by then.
void runSoon(QObject* context, std::function<void()> action);

}  // namespace tintaro::qt
