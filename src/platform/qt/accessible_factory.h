#pragma once

#include <QAccessibleInterface>
#include <QWidget>

namespace tintaro::qt {

// Something that knows what a widget of its own is to assistive technology: its role, its
// name, and above all what an action taken through the accessibility interface does. Such an
// action goes the road of the user's input, never straight into the widget.
class AccessibleSource {
 public:
  virtual QAccessibleInterface* makeAccessible(QWidget* widget) = 0;

 protected:
  ~AccessibleSource() = default;
};

// Lets `source` make the accessibility interface of `widget`. Called right after the widget is
// made, before anything asks the toolkit about it: the toolkit keeps the first interface it
// hands out for as long as the widget lives. The first call installs the factory that hands
// out these interfaces, which also presents every top-level window of plain widgets as a frame,
// as a screen reader expects a window to be.
void offerAccessible(QWidget* widget, AccessibleSource* source);

// Where the tree that screen readers walk shows `standIn` in place of `widget`: a spin edit is
// one spin button, its edit field, not a frame around a field.
void standInFor(QWidget* widget, QWidget* standIn);
// The widget that the tree shows for `widget`: itself, or what stands in for it.
QWidget* accessibleStandIn(QWidget* widget);
// The widget whose place `widget` takes in the tree, or nullptr.
QWidget* standsInFor(const QWidget* widget);

}  // namespace tintaro::qt
