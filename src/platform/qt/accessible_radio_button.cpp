/*
 * Installs a factory that gives each QRadioButton a radio-button role whatever its grouping, with
 * its own name, checked state and press action. The factory returns null for every other class
 * name, leaving those objects to other factories or to the toolkit's defaults.
 */
#include "platform/qt/accessible_radio_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRadioButton>

#include "platform/qt/control_binding.h"

namespace tintaro::qt {
namespace {

class AccessibleRadioButton : public QAccessibleWidget {
 public:
  explicit AccessibleRadioButton(QRadioButton* button)
      : QAccessibleWidget(button, QAccessible::RadioButton) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      // An unnamed button falls back to its visible text, passed through withoutAccelerator.
      return withoutAccelerator(button()->text());
    }
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // Always checkable, even when the toolkit would not group the button itself.
    state.checkable = true;
    state.checked = button()->isChecked();
    return state;
  }

  QStringList actionNames() const override {
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action == pressAction()) {
      // Unlike AccessibleButton, the click runs at once, inside the accessibility call.
      button()->click();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

 private:
  QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* radioButtonInterface(const QString& className, QObject* object) {
  if (className != QLatin1String("QRadioButton") || object == nullptr || !object->isWidgetType()) {
    return nullptr;
  }
  return new AccessibleRadioButton(static_cast<QRadioButton*>(object));
}

}  // namespace

void presentRadioButtonsAsRadioButtons() {
  // The toolkit keeps each factory once, however often it is installed.
  QAccessible::installFactory(&radioButtonInterface);
}

}  // namespace tintaro::qt
