// Controls the user presses: push buttons, the check box and the radio buttons.
#include <QCheckBox>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>

#include "platform/controls/focus_order.h"
#include "platform/controls/form.h"
#include "platform/controls/toggles.h"
#include "platform/qt/accessible_controls.h"
#include "platform/qt/control_bindings.h"

namespace tintaro::qt {
namespace {

// A button is named by its caption, or by what the layout says where the caption is empty.
QString accessibleName(const Control& control) {
  // The caption is trimmed and its "&" markers are dropped, so "&Save " is read as "Save".
  return control.accessibleName().empty() ? withoutAccelerator(fromModel(control.caption()))
                                          : fromModel(control.accessibleName());
}

// A check box or radio button takes a click anywhere in its bounds, not only on its mark and
// caption: the whole control is what the user sees as it.
template <typename Toggle>
class WholeToggle : public Toggle {
 public:
  using Toggle::Toggle;

 protected:
  // rect() is the whole widget in its own coordinates, so a click in the empty space beside a
  // short caption still counts.
  bool hitButton(const QPoint& position) const override { return this->rect().contains(position); }
};

// Focus from a mouse click is left out; a click already reaches the model through the clicked
// signal.
bool isKeyboardReason(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason;
}

class ButtonBinding : public ControlBinding {
 public:
  // Auto-default and default are both off, so Enter in another control does not press this button;
  // Enter on the button itself comes through keyPress. StrongFocus lets both Tab and a click focus
  // it.
  ButtonBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host), m_push(new QPushButton(parent)) {
    m_push->setAutoDefault(false);
    m_push->setDefault(false);
    m_push->setFocusPolicy(Qt::StrongFocus);
    setWidget(m_push);
    QObject::connect(m_push, &QPushButton::clicked, m_push, [this] { press(); });
  }
  QWidget* focusWidget() const override { return m_push; }

  QAccessibleInterface* makeAccessible(QWidget* widget) override {
    // The accessible press takes the same userInput route as a click. The accelerator comes from
    // the raw caption, so "&OK" gives "Alt+O". The empty braces leave the button with no checked
    // state.
    return new AccessibleButton(widget, {QAccessible::Button,
                                         QAccessibleActionInterface::pressAction(),
                                         [this] { press(); },
                                         {},
                                         acceleratorKey(fromModel(control().caption()))});
  }

  void update() override {
    m_push->setText(fromModel(control().caption()));
    m_push->setAccessibleName(accessibleName(control()));
    // The window handles every accelerator itself.
    m_push->setShortcut(QKeySequence());
    const Glyph& glyph = control().glyph();
    // The icon's enabled and disabled pictures come from the host, which reads the file once. With
    // no images the icon is cleared, so a button whose glyph is removed also loses its old
    // picture.
    if (glyph.images > 0) {
      QIcon icon;
      const GlyphPictures& pictures = host().glyphPictures(glyph);
      icon.addPixmap(pictures.enabled, QIcon::Normal);
      icon.addPixmap(pictures.disabled, QIcon::Disabled);
      m_push->setIcon(icon);
      m_push->setIconSize(pictures.enabled.size());
    } else {
      m_push->setIcon(QIcon());
    }
  }

  bool keyPress(const QKeyEvent& key) override {
    // Any other key returns false and is left unused.
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) {
      return false;
    }
    press();
    return true;
  }

 private:
  void press() {
    // makeBinding picks this binding only for ControlKind::Button, which is what makes the cast
    // valid. Because the click runs inside userInput, the host syncs the view afterwards.
    auto& button = static_cast<Button&>(control());
    host().userInput(button, [&button] { button.click(); });
  }

  QPushButton* m_push;
};

class CheckBoxBinding : public ControlBinding {
 public:
  CheckBoxBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host), m_box(new WholeToggle<QCheckBox>(parent)) {
    setWidget(m_box);
    // The widget's own toggle only shows until the sync: toggle() asks the model, and update()
    // then sets the mark from check().checked(), so a refused toggle is undone on screen.
    QObject::connect(m_box, &QCheckBox::clicked, m_box, [this] { toggle(); });
  }
  QWidget* focusWidget() const override { return m_box; }

  QAccessibleInterface* makeAccessible(QWidget* widget) override {
    return new AccessibleButton(
        widget,
        {QAccessible::CheckBox, QAccessibleActionInterface::toggleAction(), [this] { toggle(); },
         [this] { return check().checked(); }, acceleratorKey(fromModel(control().caption()))});
  }

  void update() override {
    m_box->setText(fromModel(control().caption()));
    m_box->setAccessibleName(accessibleName(control()));
    m_box->setShortcut(QKeySequence());
    // The mark follows the model, not the widget's own checked state.
    m_box->setChecked(check().checked());
  }

 private:
  CheckBox& check() const { return static_cast<CheckBox&>(control()); }
  void toggle() {
    CheckBox& box = check();
    host().userInput(box, [&box] { box.userToggle(); });
  }

  QCheckBox* m_box;
};

class RadioButtonBinding : public ControlBinding {
 public:
  RadioButtonBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host), m_button(new WholeToggle<QRadioButton>(parent)) {
    setWidget(m_button);
    // The model unchecks the partner; the toolkit's own grouping would race it.
    m_button->setAutoExclusive(false);
    QObject::connect(m_button, &QRadioButton::clicked, m_button, [this] { click(); });
  }
  QWidget* focusWidget() const override { return m_button; }

  // Without the toolkit's grouping, the toolkit would present it as a check box.
  QAccessibleInterface* makeAccessible(QWidget* widget) override {
    return new AccessibleButton(
        widget,
        {QAccessible::RadioButton, QAccessibleActionInterface::pressAction(), [this] { click(); },
         [this] { return radio().checked(); }, acceleratorKey(fromModel(control().caption()))});
  }

  void update() override {
    m_button->setText(fromModel(control().caption()));
    m_button->setAccessibleName(accessibleName(control()));
    m_button->setShortcut(QKeySequence());
    m_button->setChecked(radio().checked());
  }

  // The model may have unchecked the partner as well.
  void afterUserInput() override {
    ControlBinding::afterUserInput();
    // Checking this button may have unchecked a sibling, whose widget would otherwise keep showing
    // the old mark.
    if (RadioButton* partner = partnerOf(radio())) {
      host().sync(*partner);
    }
  }

  bool keyPress(const QKeyEvent& key) override {
    const int k = key.key();
    if (k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Left && k != Qt::Key_Right) {
      return false;
    }
    // Down and Right move forward; Up and Left move backward.
    const bool forward = k == Qt::Key_Down || k == Qt::Key_Right;
    // The model checks a radio button it moves to; the view must not check it again.
    host().setFocusReason(Qt::OtherFocusReason);
    host().guarded([&] { moveFocusInGroup(host().form(), control(), forward); });
    return true;
  }

  // A radio button reached from the keyboard becomes checked.
  void focusIn(Qt::FocusReason reason) override {
    // Once an arrow key has moved the focus, the reason is OtherFocusReason, so this does not
    // click a second time. An already-checked button is left as it is.
    if (isKeyboardReason(reason) && !radio().checked()) {
      click();
    }
  }

 private:
  RadioButton& radio() const { return static_cast<RadioButton&>(control()); }
  void click() {
    RadioButton& button = radio();
    host().userInput(button, [&button] { button.userClick(); });
  }
  RadioButton* partnerOf(const RadioButton& radio) const {
    // The form's controls are scanned in order, and the first other radio button with the same
    // parent is returned. A button that is alone in its parent gets nullptr.
    for (Control* other : host().form().controls()) {
      if (other != &radio && other->kind() == ControlKind::RadioButton &&
          other->parent() == radio.parent()) {
        return static_cast<RadioButton*>(other);
      }
    }
    return nullptr;
  }

  QRadioButton* m_button;
};

}  // namespace

std::unique_ptr<ControlBinding> makeButtonBinding(Control& control, QWidget* parent,
                                                  BindingHost& host) {
  return std::make_unique<ButtonBinding>(control, parent, host);
}

std::unique_ptr<ControlBinding> makeCheckBoxBinding(Control& control, QWidget* parent,
                                                    BindingHost& host) {
  return std::make_unique<CheckBoxBinding>(control, parent, host);
}

std::unique_ptr<ControlBinding> makeRadioButtonBinding(Control& control, QWidget* parent,
                                                       BindingHost& host) {
  return std::make_unique<RadioButtonBinding>(control, parent, host);
}

}  // namespace tintaro::qt
