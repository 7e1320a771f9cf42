#include "platform/qt/form_view.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "platform/controls/timer.h"

namespace tintaro::qt {
namespace {

// The text height the layout was designed for.
constexpr int kDesignTextHeight = 13;

QFont pixelFont(const std::string& name, int pixelHeight) {
  QFont font(fromModel(name));
  font.setPixelSize(pixelHeight > 0 ? pixelHeight : 11);
  return font;
}

// Makes a font the toolkit's default for as long as it lives.
class DefaultFontDuring {
 public:
  explicit DefaultFontDuring(const QFont& font) : m_saved(QApplication::font()) {
    QApplication::setFont(font);
  }
  ~DefaultFontDuring() { QApplication::setFont(m_saved); }
  DefaultFontDuring(const DefaultFontDuring&) = delete;
  DefaultFontDuring& operator=(const DefaultFontDuring&) = delete;

 private:
  QFont m_saved;
};

}  // namespace

FormView::FormView(Form& form) : m_form(form) {
  buildWindow();
  m_events = std::make_unique<WindowEventFilter>(*this);
}

FormView::~FormView() {
  m_events.reset();
  // The model may be gone already: nothing that follows may reach it.
  m_closing = true;
  for (auto& timer : m_timers) {
    timer->disconnect();
  }
  for (auto& [control, binding] : m_bindings) {
    binding->widget()->disconnect();
  }
  m_window.reset();
}

ControlBinding* FormView::bindingOf(const Control& control) const {
  const auto found = m_bindings.find(&control);
  return found == m_bindings.end() ? nullptr : found->second.get();
}

QWidget* FormView::widgetOf(const Control& control) const {
  const ControlBinding* binding = bindingOf(control);
  return binding == nullptr ? nullptr : binding->widget();
}

ControlBinding* FormView::focusOwner(const QObject* object) const {
  for (const QObject* o = object; o != nullptr && o != m_window.get(); o = o->parent()) {
    if (const auto found = m_focusOwners.find(o); found != m_focusOwners.end()) {
      return found->second;
    }
  }
  return nullptr;
}

const QFont& FormView::fontOf(FontKind kind) const {
  return kind == FontKind::FixedPitch ? m_fixedFont : m_font;
}

const GlyphPictures& FormView::glyphPictures(const Glyph& glyph) {
  const auto key = std::make_pair(glyph.file, glyph.images);
  auto found = m_glyphs.find(key);
  if (found == m_glyphs.end()) {
    found = m_glyphs.emplace(key, glyphImages(fromModel(glyph.file), glyph.images)).first;
  }
  return found->second;
}

QRect FormView::scaled(const Bounds& b) const {
  const auto s = [this](int v) { return static_cast<int>(std::lround(v * m_scale)); };
  return QRect(s(b.left), s(b.top), s(b.width), s(b.height));
}

void FormView::buildWindow() {
  m_window = std::make_unique<WindowWidget>([this] {
    if (m_closing) {
      return true;
    }
    bool closed = false;
    guarded([&] { closed = m_form.close(); });
    return closed;
  });
  m_window->setObjectName(QStringLiteral("MainWindow"));
  m_window->setWindowTitle(fromModel(m_form.caption()));
  if (!m_form.icon().empty()) {
    m_window->setWindowIcon(QIcon(dataPicture(fromModel(m_form.icon()))));
  }
  m_font = pixelFont(m_form.fontName(), m_form.fontPixelHeight());
  m_fixedFont = pixelFont(m_form.fixedFontName(), m_form.fixedFontPixelHeight());
  const int textHeight = QFontMetrics(m_font).height();
  m_scale = textHeight == kDesignTextHeight ? 1.0 : double(textHeight) / kDesignTextHeight;
  m_window->setFont(m_font);
  m_window->setContextMenuPolicy(Qt::DefaultContextMenu);
  bindControls();
  for (Timer* timer : m_form.timers()) {
    bindTimer(*timer);
  }

  const Bounds client = m_form.clientRect();
  m_window->setFixedSize(
      scaled({0, 0, client.left + client.width, client.top + client.height}).size());
  m_window->move(m_form.left(), m_form.top());

  m_form.setOnShow([this] {
    if (!m_shown) {
      m_shown = true;
      // What waited for the window to be shown is due now.
      for (Control* control : m_form.controls()) {
        if (control->fontWaitsForUse()) {
          sync(*control);
        }
      }
    }
    m_window->show();
    m_window->activateWindow();
  });
  m_form.setOnHide([this] {
    if (m_window->isVisible()) {
      m_window->hide();
    }
  });
  m_form.setOnFocus([this](Control& control) { focusWidget(control); });
}

void FormView::bindControls() {
  // A new line edit or text area lays out its text in the toolkit's default font before it
  // takes the window's. With the window font as the default meanwhile, the start loads no font
  // the window does not show; dialogs get the desktop's font back afterwards.
  const DefaultFontDuring windowFontWhileBuilding(m_font);
  // Controls are made in creation order, so a group box exists before what it holds and the
  // stacking follows the order the controls were made in.
  for (Control* control : m_form.controls()) {
    QWidget* parent = m_window.get();
    if (control->parent() != nullptr) {
      parent = widgetOf(*control->parent());
      if (parent == nullptr) {
        parent = m_window.get();
      }
    }
    std::unique_ptr<ControlBinding> binding = makeBinding(*control, parent, *this);
    QWidget* widget = binding->widget();
    widget->setObjectName(fromModel(control->name()));
    widget->setContextMenuPolicy(Qt::DefaultContextMenu);
    if (QWidget* focus = binding->focusWidget(); focus != nullptr) {
      m_focusOwners[focus] = binding.get();
    }
    m_bindings[control] = std::move(binding);
    control->setViewUpdate([this, control] { sync(*control); });
    sync(*control);
  }
  // Children made before their group box (none in practice) are put into it now.
  for (Control* control : m_form.controls()) {
    if (control->parent() != nullptr) {
      QWidget* parent = widgetOf(*control->parent());
      QWidget* widget = widgetOf(*control);
      if (parent != nullptr && widget->parentWidget() != parent) {
        widget->setParent(parent);
        sync(*control);
      }
    }
  }
  for (auto& [control, binding] : m_bindings) {
    binding->linkUp();
  }
}

void FormView::bindTimer(Timer& timer) {
  auto qtimer = std::make_unique<QTimer>();
  QTimer* raw = qtimer.get();
  connect(raw, &QTimer::timeout, this, [this, &timer] { guarded([&timer] { timer.tick(); }); });
  timer.setViewUpdate([raw, &timer] {
    if (timer.enabled()) {
      raw->start(timer.interval());
    } else {
      raw->stop();
    }
  });
  if (timer.enabled()) {
    raw->start(timer.interval());
  }
  m_timers.push_back(std::move(qtimer));
}

void FormView::sync(Control& control) {
  ControlBinding* binding = bindingOf(control);
  if (binding == nullptr || m_closing) {
    return;
  }
  QWidget* widget = binding->widget();
  ++m_syncing;
  {
    const QSignalBlocker blocker(widget);
    widget->setGeometry(scaled(control.bounds()));
    widget->setEnabled(control.enabled());
    widget->setVisible(control.visible());
    binding->updateFont();
    binding->update();
  }
  --m_syncing;
}

void FormView::guarded(const std::function<void()>& action) {
  if (m_closing) {
    return;
  }
  try {
    action();
  } catch (const std::exception& error) {
    m_form.application().showException(error);
  }
}

void FormView::userInput(Control& control, const std::function<void()>& action) {
  if (m_syncing > 0 || m_closing) {
    return;
  }
  const Control* previous = m_userControl;
  m_userControl = &control;
  guarded(action);
  m_userControl = previous;
  // The model may have refused the input (a disabled button, a radio button that was
  // already checked): the widget shows what the model holds.
  if (ControlBinding* binding = bindingOf(control); binding != nullptr) {
    binding->afterUserInput();
  }
}

void FormView::focusWidget(Control& control) {
  QWidget* widget = widgetOf(control);
  if (widget == nullptr) {
    return;
  }
  const Qt::FocusReason reason = m_focusReason;
  m_focusReason = Qt::ShortcutFocusReason;
  QWidget* target = widget->focusProxy() != nullptr ? widget->focusProxy() : widget;
  target->setFocus(reason);
  // An edit reached from the keyboard has its whole text selected, ready to be typed over.
  if (auto* line = qobject_cast<QLineEdit*>(target)) {
    line->selectAll();
  }
}

}  // namespace tintaro::qt
