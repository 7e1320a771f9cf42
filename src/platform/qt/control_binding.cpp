#include "platform/qt/control_binding.h"

#include <QApplication>
#include <array>
#include <utility>

#include "platform/qt/color_mapping.h"
#include "platform/qt/control_bindings.h"

namespace tintaro::qt {
namespace {

using BindingFactory = std::unique_ptr<ControlBinding> (*)(Control&, QWidget*, BindingHost&);

// The binding type of each kind of control.
constexpr std::array<std::pair<ControlKind, BindingFactory>, 11> kBindings = {{
    {ControlKind::Label, &makeLabelBinding},
    {ControlKind::Bevel, &makeBevelBinding},
    {ControlKind::GroupBox, &makeGroupBoxBinding},
    {ControlKind::Panel, &makePanelBinding},
    {ControlKind::Button, &makeButtonBinding},
    {ControlKind::TextEdit, &makeTextEditBinding},
    {ControlKind::SpinEdit, &makeSpinEditBinding},
    {ControlKind::CheckBox, &makeCheckBoxBinding},
    {ControlKind::RadioButton, &makeRadioButtonBinding},
    {ControlKind::Memo, &makeMemoBinding},
    {ControlKind::Image, &makeImageBinding},
}};

// A control of a kind without a view of its own takes its place and nothing more.
class PlainBinding : public ControlBinding {
 public:
  PlainBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host) {
    setWidget(new QWidget(parent));
  }
};

}  // namespace

std::unique_ptr<ControlBinding> makeBinding(Control& control, QWidget* parent, BindingHost& host) {
  for (const auto& [kind, make] : kBindings) {
    if (kind == control.kind()) {
      return make(control, parent, host);
    }
  }
  return std::make_unique<PlainBinding>(control, parent, host);
}

void ControlBinding::afterUserInput() {
  m_host.sync(m_control);
}

void ControlBinding::updateFont() {
  if (m_fontSet || m_control.font() == FontKind::Window) {
    return;
  }
  // The window font stands in until a font that waits for use is needed: loading a second
  // font is then kept off the way to the window's first paint.
  if (m_control.fontWaitsForUse() && !(m_host.shown() && (m_control.enabled() || holdsText()))) {
    return;
  }
  m_widget->setFont(m_host.fontOf(m_control.font()));
  m_fontSet = true;
}

QString fromModel(const std::string& text) {
  return QString::fromStdString(text);
}

QString withoutAccelerator(const QString& caption) {
  QString plain;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) {
      ++i;
    }
    plain += caption.at(i);
  }
  return plain.trimmed();
}

QString acceleratorKey(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption.at(i) != QLatin1Char('&')) {
      continue;
    }
    if (caption.at(i + 1) != QLatin1Char('&')) {
      return QStringLiteral("Alt+") + caption.at(i + 1).toUpper();
    }
    ++i;
  }
  return {};
}

void setBaseColor(QWidget* widget, TColor color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, toQColor(color, QApplication::palette()));
  widget->setPalette(palette);
}

}  // namespace tintaro::qt
