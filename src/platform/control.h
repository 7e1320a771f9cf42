#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/color.h"

namespace tintaro {

class Form;

using Handler = std::function<void()>;

// What every control has: an owner, the enabled and visible flags, a colour and a caption,
// and a link that tells a view to update itself after any change of the control's state.
class Control {
 public:
  explicit Control(Form& owner) : m_owner(owner) {}
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled) { assign(m_enabled, enabled); }
  bool visible() const { return m_visible; }
  void setVisible(bool visible) { assign(m_visible, visible); }
  TColor color() const { return m_color; }
  void setColor(TColor color) { assign(m_color, color); }
  const std::string& caption() const { return m_caption; }
  void setCaption(std::string caption) { assign(m_caption, std::move(caption)); }

  void setViewUpdate(Handler update) { m_viewUpdate = std::move(update); }

 protected:
  Form& owner() { return m_owner; }

  // Stores a new state and tells the view; returns whether anything changed.
  template <typename T, typename U>
  bool assign(T& field, U&& value) {
    if (field == value) {
      return false;
    }
    field = std::forward<U>(value);
    updateView();
    return true;
  }
  void updateView() {
    if (m_viewUpdate) {
      m_viewUpdate();
    }
  }

 private:
  Form& m_owner;
  bool m_enabled = true;
  bool m_visible = true;
  TColor m_color = clBtnFace;
  std::string m_caption;
  Handler m_viewUpdate;
};

// A plain push button, and a panel or group box: a caption, a colour and a click.
class Button : public Control {
 public:
  using Control::Control;
  Handler onClick;
  // A click by the user; a disabled button cannot be pressed.
  void click();
};

// A colour swatch that can be clicked.
class Panel : public Button {
 public:
  using Button::Button;
};

// A frame with a caption around other controls.
class GroupBox : public Control {
 public:
  using Control::Control;
};

}  // namespace tintaro
