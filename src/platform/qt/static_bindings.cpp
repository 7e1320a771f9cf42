// Controls that show something and take no typing: labels, frames, swatches and pictures.
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <algorithm>

#include "platform/controls/image_control.h"
#include "platform/controls/label.h"
#include "platform/qt/accessible_controls.h"
#include "platform/qt/color_mapping.h"
#include "platform/qt/control_bindings.h"
#include "platform/qt/control_widgets.h"

namespace tintaro::qt {
namespace {

// Shows the control's caption as plain text that never takes the focus, and lends that caption as
// a spoken name to the control it labels.
class LabelBinding : public ControlBinding {
 public:
  LabelBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host), m_label(new CaptionLabel(parent)) {
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFocusPolicy(Qt::NoFocus);
    setWidget(m_label);
  }

  void update() override {
    const QString caption = fromModel(control().caption());
    m_label->setText(caption);
    m_label->setAccessibleName(withoutAccelerator(caption));
    // Labels size themselves to their captions.
    m_label->setGeometry(m_label->x(), m_label->y(),
                         std::max(m_label->width(), m_label->sizeHint().width()),
                         m_label->height());
    // The caption may have changed, so the control it labels is renamed as well.
    nameFocusControl();
  }
  // Naming again here reaches a target whose binding did not exist when the label first updated.
  void linkUp() override { nameFocusControl(); }

 private:
  // A screen reader names the control a label stands beside by the label's caption.
  void nameFocusControl() {
    const Control* target = static_cast<const Label&>(control()).focusControl();
    // Nothing happens when the label has no focus control or the host has no binding for it.
    ControlBinding* binding = target != nullptr ? host().bindingOf(*target) : nullptr;
    if (binding == nullptr) {
      return;
    }
    const QString name = m_label->accessibleName();
    binding->widget()->setAccessibleName(name);
    // The binding's outer widget and its focus widget can differ, so both get the name.
    if (QWidget* field = binding->focusWidget(); field != nullptr) {
      field->setAccessibleName(name);
    }
  }

  CaptionLabel* m_label;
};

// A sunken panel with a one-pixel line. It has no update, since it shows nothing from the model.
class BevelBinding : public ControlBinding {
 public:
  BevelBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    setWidget(frame);
  }
  // The bevel only frames the preview: a line to a screen reader, not a window of its own.
  QAccessibleInterface* makeAccessible(QWidget* widget) override {
    return new AccessibleFigure(widget, QAccessible::Separator);
  }
};

// Shows the caption as the box title and as its spoken name, without the accelerator, and presents
// the box as a group.
class GroupBoxBinding : public ControlBinding {
 public:
  GroupBoxBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host), m_box(new GroupBoxWidget(parent)) {
    setWidget(m_box);
  }
  void update() override {
    const QString caption = fromModel(control().caption());
    m_box->setTitle(caption);
    m_box->setAccessibleName(withoutAccelerator(caption));
  }
  QAccessibleInterface* makeAccessible(QWidget* widget) override {
    return new AccessibleGroup(widget);
  }

 private:
  GroupBoxWidget* m_box;
};

// A colour swatch. A mouse click and a screen reader's press both end in the same click().
class PanelBinding : public ControlBinding {
 public:
  PanelBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host) {
    setWidget(new SwatchWidget(parent, [this] { click(); }));
  }
  // A swatch is clicked to pick its colour: a push button to a screen reader, whose press
  // opens the colour dialog as the click does.
  QAccessibleInterface* makeAccessible(QWidget* widget) override {
    return new AccessibleButton(widget, {QAccessible::Button,
                                         QAccessibleActionInterface::pressAction(),
                                         [this] { click(); },
                                         {},
                                         {}});
  }
  void update() override {
    QPalette palette = widget()->palette();
    // The control's colour goes into the palette's Window role. The application palette is passed
    // to toQColor along with it.
    palette.setColor(QPalette::Window, toQColor(control().color(), QApplication::palette()));
    widget()->setPalette(palette);
    widget()->setAccessibleName(fromModel(control().accessibleName()));
  }

 private:
  void click() {
    auto& panel = static_cast<Panel&>(control());
    // The panel's click runs through the host's userInput, not directly from the widget.
    host().userInput(panel, [&panel] { panel.click(); });
  }
};

class ImageBinding : public ControlBinding {
 public:
  ImageBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host), m_image(new ImageWidget(parent)) {
    setWidget(m_image);
  }
  QAccessibleInterface* makeAccessible(QWidget* widget) override {
    return new AccessibleFigure(widget, QAccessible::Graphic);
  }
  void update() override {
    // Updated after every column of a run: a screen reader hears of a change, not of each update.
    const QString name = fromModel(control().accessibleName());
    const QString description = fromModel(control().accessibleDescription());
    // Each property is set only when it differs, so a repeated update with the same texts changes
    // nothing.
    if (m_image->accessibleName() != name) {
      m_image->setAccessibleName(name);
    }
    if (m_image->accessibleDescription() != description) {
      m_image->setAccessibleDescription(description);
    }
    m_image->setPicture(static_cast<ImageControl&>(control()).picture());
    // The strip is drawn column by column while the user watches.
    if (m_image->isVisible()) {
      // repaint() paints at once, where update() would wait for the event loop, so each new column
      // appears while drawing goes on. A hidden widget is not painted.
      m_image->repaint();
    }
  }

 private:
  ImageWidget* m_image;
};

}  // namespace

// Each factory wraps one control in its binding, with widgets made under `parent` and talking to
// `host`.
std::unique_ptr<ControlBinding> makeLabelBinding(Control& control, QWidget* parent,
                                                 BindingHost& host) {
  return std::make_unique<LabelBinding>(control, parent, host);
}

std::unique_ptr<ControlBinding> makeBevelBinding(Control& control, QWidget* parent,
                                                 BindingHost& host) {
  return std::make_unique<BevelBinding>(control, parent, host);
}

std::unique_ptr<ControlBinding> makeGroupBoxBinding(Control& control, QWidget* parent,
                                                    BindingHost& host) {
  return std::make_unique<GroupBoxBinding>(control, parent, host);
}

std::unique_ptr<ControlBinding> makePanelBinding(Control& control, QWidget* parent,
                                                 BindingHost& host) {
  return std::make_unique<PanelBinding>(control, parent, host);
}

std::unique_ptr<ControlBinding> makeImageBinding(Control& control, QWidget* parent,
                                                 BindingHost& host) {
  return std::make_unique<ImageBinding>(control, parent, host);
}

}  // namespace tintaro::qt
