#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/application.h"
#include "platform/controls/control.h"
#include "platform/controls/menu.h"

namespace tintaro {

class Timer;

// A top-level window as a model: it exists, holds its controls and runs their handlers
// whether or not a view shows it. It also carries what a view needs to build the window:
// its controls in the order they were made, caption, position, fonts, icon, and which
// control has the input focus.
class Form {
 public:
  explicit Form(Application& application) : m_application(application) {}
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form() = default;

  Application& application() { return m_application; }

  // Every control the form owns, in creation order; the order decides which control takes
  // an accelerator that several captions share.
  const std::vector<Control*>& controls() const { return m_controls; }
  // The timers the form owns, for a view to drive.
  const std::vector<Timer*>& timers() const { return m_timers; }

  const std::string& caption() const { return m_caption; }
  void setCaption(std::string caption) { m_caption = std::move(caption); }
  int left() const { return m_left; }
  int top() const { return m_top; }
  void setPosition(int left, int top);
  // The window fits itself to its contents: the bounding box of the visible controls placed
  // directly on it. Hidden ones never count, so resizing them leaves the window as it is.
  Bounds clientRect() const;

  const std::string& fontName() const { return m_fontName; }
  int fontPixelHeight() const { return m_fontPixelHeight; }
  void setFont(std::string name, int pixelHeight);
  const std::string& fixedFontName() const { return m_fixedFontName; }
  int fixedFontPixelHeight() const { return m_fixedFontPixelHeight; }
  void setFixedFont(std::string name, int pixelHeight);
  // A file under data/.
  const std::string& icon() const { return m_icon; }
  void setIcon(std::string file) { m_icon = std::move(file); }

  // The model knows which control has the focus; the view moves its own focus when told.
  Control* focusedControl() const { return m_focused; }
  // A focus change by the program (accelerators, the first focus): the view is told. A
  // control that cannot take the focus is left alone.
  void setFocus(Control& control);
  // A focus change the user made in the view.
  void userFocus(Control& control);
  void setOnFocus(std::function<void(Control&)> onFocus) { m_onFocus = std::move(onFocus); }

  // The window's popup menu. Its items are searched on every key press, hidden ones included.
  std::vector<MenuItem*> popupItems;
  // A key press anywhere in the window: the first item with `keyCode` as its shortcut, in the
  // menu or a submenu, is clicked if it is enabled. Returns whether an item took the key, which
  // then goes no further, enabled or not.
  bool shortcut(int keyCode);
  // The user chose `item` in the popup menu: it is clicked among the items of its own menu,
  // and an error is reported. Returns whether the click ran to its end.
  bool menuClick(MenuItem& item);

  bool visible() const { return m_visible; }
  bool everShown() const { return m_everShown; }
  // Shows the form; the first time, the focus goes to the first stop of the Tab cycle.
  void show();

  // A view that shows the form sets these to be told when the form is to be shown or hidden.
  void setOnShow(std::function<void()> onShow) { m_onShow = std::move(onShow); }
  void setOnHide(std::function<void()> onHide) { m_onHide = std::move(onHide); }

  // A close request (close box, Alt+F4, a button): the close handler runs, and the form hides
  // and ends the application, whose one main window it is. An error of the handler is
  // reported; then `onCloseFailed` decides whether the form closes all the same (without one,
  // it stays open, so the user can mend the cause and close again). Returns whether the form
  // closed.
  bool close();
  std::function<void()> onClose;
  std::function<bool()> onCloseFailed;

  // Runs a text or spin edit's change handler: until the form has been shown its error goes
  // back to the code that made the change, afterwards the error report takes it.
  void runChangeHandler(const std::function<void()>& handler);

 private:
  friend class Control;
  friend class Timer;
  void registerControl(Control& control) { m_controls.push_back(&control); }
  void unregisterControl(Control& control);
  void registerTimer(Timer& timer) { m_timers.push_back(&timer); }
  void unregisterTimer(Timer& timer);
  // Moves the model's focus; the control that loses it gets its focus-leave.
  void moveFocus(Control& control);

  Application& m_application;
  std::vector<Control*> m_controls;
  std::vector<Timer*> m_timers;
  std::string m_caption;
  int m_left = 0;
  int m_top = 0;
  std::string m_fontName;
  int m_fontPixelHeight = 0;
  std::string m_fixedFontName;
  int m_fixedFontPixelHeight = 0;
  std::string m_icon;
  Control* m_focused = nullptr;
  std::function<void(Control&)> m_onFocus;
  bool m_visible = false;
  bool m_everShown = false;
  std::function<void()> m_onShow;
  std::function<void()> m_onHide;
};

}  // namespace tintaro
