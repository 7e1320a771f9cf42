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

#include "platform/form.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/data_folder.h"

namespace tintaro::qt {

// The window of a form: one widget per control, built from the control's presentation
// properties and bound both ways. A widget follows its control through the control's view
// update; what the user does reaches the control as the user's write, and a widget update
// from the model never comes back as user input.
class FormView : public QObject {
 public:
  explicit FormView(Form& form);
  ~FormView() override;

  Form& form() { return m_form; }
  QWidget* window() const { return m_window.get(); }
  // The widget of a control; for a spin edit the whole field with its buttons.
  QWidget* widgetOf(const Control& control) const;
  // Positions and sizes are design pixels times this: the window font's text height / 13.
  double scale() const { return m_scale; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWindow();
  QWidget* makeWidget(Control& control, QWidget* parent);
  void bindTimer(Timer& timer);
  void sync(Control& control);
  void syncKind(Control& control, QWidget* widget);
  // Runs a user action on the model, reports what escapes it, and brings the widget back in
  // step with the control, which may have refused or changed the input.
  void userInput(Control& control, const std::function<void()>& action);
  void guarded(const std::function<void()>& action);
  void focusWidget(Control& control);
  bool keyPress(Control* focused, QKeyEvent* key);
  bool moveTab(bool forward);
  QRect scaled(const Bounds& bounds) const;
  // A button picture, read from its file the first time it is asked for.
  const GlyphPictures& glyphPictures(const Glyph& glyph);

  Form& m_form;
  std::unique_ptr<WindowWidget> m_window;
  std::unordered_map<const Control*, QWidget*> m_widgets;
  // The widget that holds the keyboard focus for a control (a spin edit's field).
  std::unordered_map<const QObject*, Control*> m_focusOwners;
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
};

// The key code the model's shortcuts use for a key (F1 is 112), or 0 for a key without one.
int modelKeyCode(int qtKey);

}  // namespace tintaro::qt
