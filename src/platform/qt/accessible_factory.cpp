#include "platform/qt/accessible_factory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

namespace tintaro::qt {
namespace {

constexpr const char* kSourceProperty = "tintaroAccessibleSource";
constexpr const char* kStandInProperty = "tintaroAccessibleStandIn";
constexpr const char* kStandsInForProperty = "tintaroAccessibleStandsInFor";

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) {
    return nullptr;
  }
  auto* widget = static_cast<QWidget*>(object);
  if (const QVariant source = widget->property(kSourceProperty); source.isValid()) {
    return static_cast<AccessibleSource*>(source.value<void*>())->makeAccessible(widget);
  }
  // A window made of a plain widget is otherwise a filler, which a screen reader does not
  // take for a window.
  if (className == QLatin1String("QWidget") && widget->isWindow()) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

void offerAccessible(QWidget* widget, AccessibleSource* source) {
  // The toolkit keeps each factory once, however often it is installed.
  QAccessible::installFactory(&makeInterface);
  widget->setProperty(kSourceProperty, QVariant::fromValue(static_cast<void*>(source)));
}

void standInFor(QWidget* widget, QWidget* standIn) {
  widget->setProperty(kStandInProperty, QVariant::fromValue(static_cast<void*>(standIn)));
  standIn->setProperty(kStandsInForProperty, QVariant::fromValue(static_cast<void*>(widget)));
}

QWidget* accessibleStandIn(QWidget* widget) {
  const QVariant standIn = widget->property(kStandInProperty);
  return standIn.isValid() ? static_cast<QWidget*>(standIn.value<void*>()) : widget;
}

QWidget* standsInFor(const QWidget* widget) {
  const QVariant original = widget->property(kStandsInForProperty);
  return original.isValid() ? static_cast<QWidget*>(original.value<void*>()) : nullptr;
}

}  // namespace tintaro::qt
