#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/base/color.h"

namespace tintaro {

class Form;

using Handler = std::function<void()>;

// What a view needs to know to pick the widget for a control.
enum class ControlKind {
  Label,
  Bevel,
  GroupBox,
  Panel,
  Button,
  TextEdit,
  SpinEdit,
  CheckBox,
  RadioButton,
  Memo,
  Image
};

// The memo shows code in the fixed-pitch font; everything else uses the window font.
enum class FontKind { Window, FixedPitch };

// Position and size relative to the parent's client area, in design pixels.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Bounds&) const = default;
};

// A button picture: a file under data/glyphs/ holding `images` pictures side by side, the
// enabled one first and the disabled one second; 0 images for a button without picture.
struct Glyph {
  std::string file;
  int images = 0;
  bool operator==(const Glyph&) const = default;
};

// What every control has: an owner, its state flags, a colour and a caption, the presentation
// properties a view realises it from, and a link that tells the view to update itself after
// any change of the control's state. A control registers itself with its form, which lists
// its controls in the order they were made.
class Control {
 public:
  explicit Control(Form& owner);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  virtual ControlKind kind() const = 0;

  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }
  // A group box, or nullptr for a control placed directly on the window.
  Control* parent() const { return m_parent; }
  void setParent(Control* parent) { assign(m_parent, parent); }
  const Bounds& bounds() const { return m_bounds; }
  void setBounds(Bounds bounds) { assign(m_bounds, bounds); }
  int tabOrder() const { return m_tabOrder; }
  void setTabOrder(int tabOrder) { assign(m_tabOrder, tabOrder); }
  bool tabStop() const { return m_tabStop; }
  void setTabStop(bool tabStop) { assign(m_tabStop, tabStop); }
  FontKind font() const { return m_font; }
  void setFont(FontKind font) { assign(m_font, font); }
  // A control whose own font waits for use shows the window font until the window is shown
  // and it holds text or takes input, so that its font is not loaded before the window's
  // first paint for a control that starts empty and disabled.
  bool fontWaitsForUse() const { return m_fontWaitsForUse; }
  void setFontWaitsForUse(bool waits) { assign(m_fontWaitsForUse, waits); }
  const Glyph& glyph() const { return m_glyph; }
  void setGlyph(Glyph glyph) { assign(m_glyph, std::move(glyph)); }
  // What a screen reader calls the control where its caption does not say it (a button that
  // shows only a picture); empty for the caption.
  const std::string& accessibleName() const { return m_accessibleName; }
  void setAccessibleName(std::string name) { assign(m_accessibleName, std::move(name)); }
  // What a screen reader says about the control beyond its name (what a picture shows).
  const std::string& accessibleDescription() const { return m_accessibleDescription; }
  void setAccessibleDescription(std::string description) {
    assign(m_accessibleDescription, std::move(description));
  }

  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled) { assign(m_enabled, enabled); }
  bool visible() const { return m_visible; }
  void setVisible(bool visible) { assign(m_visible, visible); }
  TColor color() const { return m_color; }
  void setColor(TColor color) { assign(m_color, color); }
  // May carry an accelerator: the character after "&" ("&&" is a plain ampersand).
  const std::string& caption() const { return m_caption; }
  void setCaption(std::string caption) { assign(m_caption, std::move(caption)); }

  // What the control does when the input focus leaves it; most controls do nothing.
  virtual void focusLeave() {}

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
  std::string m_name;
  Control* m_parent = nullptr;
  Bounds m_bounds;
  int m_tabOrder = -1;
  bool m_tabStop = false;
  FontKind m_font = FontKind::Window;
  bool m_fontWaitsForUse = false;
  Glyph m_glyph;
  std::string m_accessibleName;
  std::string m_accessibleDescription;
  bool m_enabled = true;
  bool m_visible = true;
  TColor m_color = clBtnFace;
  std::string m_caption;
  Handler m_viewUpdate;
};

// A push button with an optional picture.
class Button : public Control {
 public:
  using Control::Control;
  ControlKind kind() const override { return ControlKind::Button; }
  Handler onClick;
  // A click by the user; a disabled button cannot be pressed.
  void click();
};

// A colour swatch with a raised one-pixel edge that can be clicked.
class Panel : public Button {
 public:
  using Button::Button;
  ControlKind kind() const override { return ControlKind::Panel; }
};

// A frame with a caption around other controls.
class GroupBox : public Control {
 public:
  using Control::Control;
  ControlKind kind() const override { return ControlKind::GroupBox; }
};

}  // namespace tintaro
