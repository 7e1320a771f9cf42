// Controls that show something and take no typing: labels, frames, swatches and pictures.
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <algorithm>

#include "platform/controls/image_control.h"
#include "platform/controls/label.h"
#include "platform/qt/color_mapping.h"
#include "platform/qt/control_bindings.h"
#include "platform/qt/control_widgets.h"

namespace tintaro::qt {
namespace {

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
    nameFocusControl();
  }
  void linkUp() override { nameFocusControl(); }

 private:
  // A screen reader names the control a label stands beside by the label's caption.
  void nameFocusControl() {
    const Control* target = static_cast<const Label&>(control()).focusControl();
    ControlBinding* binding = target != nullptr ? host().bindingOf(*target) : nullptr;
    if (binding == nullptr) {
      return;
    }
    const QString name = m_label->accessibleName();
    binding->widget()->setAccessibleName(name);
    if (QWidget* field = binding->focusWidget(); field != nullptr) {
      field->setAccessibleName(name);
    }
  }

  CaptionLabel* m_label;
};

class BevelBinding : public ControlBinding {
 public:
  BevelBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    setWidget(frame);
  }
};

class GroupBoxBinding : public ControlBinding {
 public:
  GroupBoxBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host), m_box(new GroupBoxWidget(parent)) {
    setWidget(m_box);
  }
  void update() override { m_box->setTitle(fromModel(control().caption())); }

 private:
  GroupBoxWidget* m_box;
};

class PanelBinding : public ControlBinding {
 public:
  PanelBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host) {
    auto& panel = static_cast<Panel&>(control);
    setWidget(new SwatchWidget(
        parent, [&host, &panel] { host.userInput(panel, [&panel] { panel.click(); }); }));
  }
  void update() override {
    QPalette palette = widget()->palette();
    palette.setColor(QPalette::Window, toQColor(control().color(), QApplication::palette()));
    widget()->setPalette(palette);
    widget()->setAccessibleName(fromModel(control().accessibleName()));
  }
};

class ImageBinding : public ControlBinding {
 public:
  ImageBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host), m_image(new ImageWidget(parent)) {
    setWidget(m_image);
  }
  void update() override {
    m_image->setPicture(static_cast<ImageControl&>(control()).picture());
    // The strip is drawn column by column while the user watches.
    if (m_image->isVisible()) {
      m_image->repaint();
    }
  }

 private:
  ImageWidget* m_image;
};

}  // namespace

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
