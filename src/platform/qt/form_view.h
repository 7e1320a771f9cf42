#pragma once

#include <QFont>
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/controls/form.h"
#include "platform/qt/control_binding.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/data_folder.h"
#include "platform/qt/key_policy.h"
#include "platform/qt/popup_menu.h"
#include "platform/qt/window_event_filter.h"

namespace tintaro::qt {

// The window of a form: one binding per control, each with its widget, built from the
// control's presentation properties and bound both ways. A widget follows its control through
// the control's view update; what the user does reaches the control as the user's write, and
// a widget update from the model never comes back as user input.
class FormView : public QObject, public BindingHost {
 public:
  explicit FormView(Form& form);
  ~FormView() override;

  Form& form() override { return m_form; }
  QWidget* window() const { return m_window.get(); }
  // The widget of a control; for a spin edit the whole field with its buttons.
  QWidget* widgetOf(const Control& control) const;
  // Positions and sizes are design pixels times this: the window font's text height / 13.
  double scale() const { return m_scale; }
  // Set while the view goes: nothing may reach the model any more.
  bool closing() const { return m_closing; }
  // The binding whose focus widget is `object` or holds it, or nullptr.
  ControlBinding* focusOwner(const QObject* object) const;
  PopupMenuView& popupMenu() { return m_popupMenu; }

  void userInput(Control& control, const std::function<void()>& action) override;
  void guarded(const std::function<void()>& action) override;
  bool isUserInput(const Control& control) const override { return m_userControl == &control; }
  bool shown() const override { return m_shown; }
  const QFont& fontOf(FontKind kind) const override;
  const GlyphPictures& glyphPictures(const Glyph& glyph) override;
  ControlBinding* bindingOf(const Control& control) const override;
  void sync(Control& control) override;
  void setFocusReason(Qt::FocusReason reason) override { m_focusReason = reason; }

 private:
  void buildWindow();
  void bindControls();
  void bindTimer(Timer& timer);
  void focusWidget(Control& control);
  QRect scaled(const Bounds& bounds) const;

  Form& m_form;
  std::unique_ptr<WindowWidget> m_window;
  std::unordered_map<const Control*, std::unique_ptr<ControlBinding>> m_bindings;
  // The binding of each widget that holds the keyboard focus for a control.
  std::unordered_map<const QObject*, ControlBinding*> m_focusOwners;
  std::vector<std::unique_ptr<QTimer>> m_timers;
  std::map<std::pair<std::string, int>, GlyphPictures> m_glyphs;
  QFont m_font;
  QFont m_fixedFont;
  double m_scale = 1.0;
  int m_syncing = 0;
  const Control* m_userControl = nullptr;
  Qt::FocusReason m_focusReason = Qt::ShortcutFocusReason;
  bool m_closing = false;
  // Set once the form has asked for its window to be shown.
  bool m_shown = false;
  std::unique_ptr<WindowEventFilter> m_events;
  PopupMenuView m_popupMenu{*this};
};

}  // namespace tintaro::qt
