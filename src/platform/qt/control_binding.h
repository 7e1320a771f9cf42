#pragma once

#include <QClipboard>
#include <QFont>
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "platform/controls/control.h"
#include "platform/controls/form.h"
#include "platform/qt/accessible_factory.h"
#include "platform/qt/data_folder.h"

namespace tintaro::qt {

class ControlBinding;

// What a binding needs from the window it is part of.
class BindingHost {
 public:
  // Runs a user action on the model, reports what escapes it, and brings the view back in
  // step with the control, which may have refused or changed the input.
  virtual void userInput(Control& control, const std::function<void()>& action) = 0;
  // Runs a program action on the model and reports what escapes it.
  virtual void guarded(const std::function<void()>& action) = 0;
  // Whether the user's input to `control` is being handled right now.
  virtual bool isUserInput(const Control& control) const = 0;
  // Set once the form has asked for its window to be shown.
  virtual bool shown() const = 0;
  virtual const QFont& fontOf(FontKind kind) const = 0;
  // A button picture, read from its file the first time it is asked for.
  virtual const GlyphPictures& glyphPictures(const Glyph& glyph) = 0;
  virtual ControlBinding* bindingOf(const Control& control) const = 0;
  // Brings the whole view of `control` in step with it.
  virtual void sync(Control& control) = 0;
  virtual Form& form() = 0;
  // Tells the view that the focus the model moves next moves for `reason`.
  virtual void setFocusReason(Qt::FocusReason reason) = 0;

 protected:
  ~BindingHost() = default;
};

// The view of one control: it makes the widget, updates it from the control, and reports
// the user's input on it back to the control. The view's generic part (geometry, enabled,
// visible) is the window's; the rest is the binding's, one type per kind of control. It also
// makes what its widget is to assistive technology, whose actions take the road of the user's.
class ControlBinding : public AccessibleSource {
 public:
  ControlBinding(Control& control, BindingHost& host) : m_control(control), m_host(host) {}
  ControlBinding(const ControlBinding&) = delete;
  ControlBinding& operator=(const ControlBinding&) = delete;
  virtual ~ControlBinding() = default;

  // The toolkit's own interface, unless a kind of control has its own.
  QAccessibleInterface* makeAccessible(QWidget*) override { return nullptr; }

  Control& control() const { return m_control; }
  QWidget* widget() const { return m_widget; }
  // The widget that holds the keyboard focus for the control (a spin edit's field), or
  // nullptr for a control that takes no focus.
  virtual QWidget* focusWidget() const { return nullptr; }

  // Shows what the control holds; called with the widget's signals blocked.
  virtual void update() {}
  // Called once every control of the window has its widget.
  virtual void linkUp() {}
  // After user input: shows what the model made of it.
  virtual void afterUserInput();
  // A key for the focused control, with neither Ctrl nor Alt held; true when it is used up.
  virtual bool keyPress(const QKeyEvent&) { return false; }
  // Pastes the clipboard or the selection; true when the control takes pastes itself.
  virtual bool paste(QClipboard::Mode) { return false; }
  virtual bool doubleClick() { return false; }
  virtual void focusIn(Qt::FocusReason) {}
  // Gives the widget the control's font once it is due: at once, or for a control whose
  // font waits for use, once the window is shown and the control holds text or takes input.
  void updateFont();

 protected:
  void setWidget(QWidget* widget) {
    m_widget = widget;
    offerAccessible(widget, this);
  }
  BindingHost& host() const { return m_host; }
  // Whether the control holds something to show in its own font.
  virtual bool holdsText() const { return false; }

 private:
  Control& m_control;
  BindingHost& m_host;
  QWidget* m_widget = nullptr;
  bool m_fontSet = false;
};

// Makes the binding, and with it the widget, for a control of any kind.
std::unique_ptr<ControlBinding> makeBinding(Control& control, QWidget* parent, BindingHost& host);

QString fromModel(const std::string& text);
// A caption as a screen reader says it: without the accelerator marker.
QString withoutAccelerator(const QString& caption);
// The key of a caption's accelerator as a screen reader names it ("Alt+F"), or empty.
QString acceleratorKey(const QString& caption);
void setBaseColor(QWidget* widget, TColor color);

}  // namespace tintaro::qt
