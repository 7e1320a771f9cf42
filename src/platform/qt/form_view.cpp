#include "platform/qt/form_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "platform/bevel.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/focus_order.h"
#include "platform/image_control.h"
#include "platform/label.h"
#include "platform/memo.h"
#include "platform/qt/color_mapping.h"
#include "platform/qt/data_folder.h"
#include "platform/qt/edit_paste.h"
#include "platform/qt/qt_messages.h"
#include "platform/toggles.h"

namespace tintaro::qt {
namespace {

// The text height the layout was designed for.
constexpr int kDesignTextHeight = 13;

QString fromModel(const std::string& text) {
  return QString::fromStdString(text);
}

QFont pixelFont(const std::string& name, int pixelHeight) {
  QFont font(fromModel(name));
  font.setPixelSize(pixelHeight > 0 ? pixelHeight : 11);
  return font;
}

bool isKeyboardReason(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
}

void setBaseColor(QWidget* widget, TColor color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, toQColor(color, QApplication::palette()));
  widget->setPalette(palette);
}

// Whether a key types characters. Editing keys such as Delete and Backspace come with a control
// character as their text and are no typing.
bool typesText(const QString& text) {
  return !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

RadioButton* partnerOf(const Form& form, const Control& radio) {
  for (Control* control : form.controls()) {
    if (control != &radio && control->kind() == ControlKind::RadioButton &&
        control->parent() == radio.parent()) {
      return static_cast<RadioButton*>(control);
    }
  }
  return nullptr;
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

int modelKeyCode(int qtKey) {
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
    return 112 + (qtKey - Qt::Key_F1);
  }
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
    return qtKey;
  }
  return 0;
}

FormView::FormView(Form& form) : m_form(form) {
  buildWindow();
  qApp->installEventFilter(this);
}

FormView::~FormView() {
  qApp->removeEventFilter(this);
  // The model may be gone already: nothing that follows may reach it.
  m_closing = true;
  for (auto& timer : m_timers) {
    timer->disconnect();
  }
  for (auto& [control, widget] : m_widgets) {
    widget->disconnect();
  }
  m_window.reset();
}

QWidget* FormView::widgetOf(const Control& control) const {
  const auto found = m_widgets.find(&control);
  return found == m_widgets.end() ? nullptr : found->second;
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
  for (Control* control : m_form.controls()) {
    if (control->glyph().images > 0) {
      glyphPictures(control->glyph());
    }
  }
  m_font = pixelFont(m_form.fontName(), m_form.fontPixelHeight());
  m_fixedFont = pixelFont(m_form.fixedFontName(), m_form.fixedFontPixelHeight());
  const int textHeight = QFontMetrics(m_font).height();
  m_scale = textHeight == kDesignTextHeight ? 1.0 : double(textHeight) / kDesignTextHeight;
  m_window->setFont(m_font);
  m_window->setContextMenuPolicy(Qt::PreventContextMenu);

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
    QWidget* widget = makeWidget(*control, parent);
    widget->setObjectName(fromModel(control->name()));
    widget->setContextMenuPolicy(Qt::PreventContextMenu);
    m_widgets[control] = widget;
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
        if (control->kind() == ControlKind::Memo) {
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

QWidget* FormView::makeWidget(Control& control, QWidget* parent) {
  switch (control.kind()) {
    case ControlKind::Label: {
      auto* label = new CaptionLabel(parent);
      label->setTextFormat(Qt::PlainText);
      label->setFocusPolicy(Qt::NoFocus);
      return label;
    }
    case ControlKind::Bevel: {
      auto* frame = new QFrame(parent);
      frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      frame->setLineWidth(1);
      return frame;
    }
    case ControlKind::GroupBox:
      return new GroupBoxWidget(parent);
    case ControlKind::Panel: {
      auto& panel = static_cast<Panel&>(control);
      return new SwatchWidget(parent,
                              [this, &panel] { userInput(panel, [&panel] { panel.click(); }); });
    }
    case ControlKind::Button: {
      auto& button = static_cast<Button&>(control);
      auto* push = new QPushButton(parent);
      push->setAutoDefault(false);
      push->setDefault(false);
      push->setFocusPolicy(Qt::StrongFocus);
      connect(push, &QPushButton::clicked, this,
              [this, &button] { userInput(button, [&button] { button.click(); }); });
      m_focusOwners[push] = &control;
      return push;
    }
    case ControlKind::TextEdit: {
      auto& edit = static_cast<TextEdit&>(control);
      auto* line = new QLineEdit(parent);
      // Dropped text would pass by the typing limit.
      line->setAcceptDrops(edit.maxLength() == 0);
      connect(line, &QLineEdit::textEdited, this, [this, &edit](const QString& text) {
        userInput(edit, [&edit, text] { edit.userSetText(text.toStdString()); });
      });
      m_focusOwners[line] = &control;
      return line;
    }
    case ControlKind::SpinEdit: {
      auto& spin = static_cast<SpinEdit&>(control);
      auto* widget = new SpinEditWidget(parent, [this, &spin](int delta) {
        userInput(spin, [&spin, delta] { spin.stepBy(delta); });
      });
      connect(widget->field(), &QLineEdit::textEdited, this, [this, &spin](const QString& text) {
        userInput(spin, [&spin, text] { spin.userSetText(text.toStdString()); });
      });
      widget->field()->setContextMenuPolicy(Qt::PreventContextMenu);
      m_focusOwners[widget->field()] = &control;
      return widget;
    }
    case ControlKind::CheckBox: {
      auto& check = static_cast<CheckBox&>(control);
      auto* box = new QCheckBox(parent);
      connect(box, &QCheckBox::clicked, this,
              [this, &check] { userInput(check, [&check] { check.userToggle(); }); });
      m_focusOwners[box] = &control;
      return box;
    }
    case ControlKind::RadioButton: {
      auto& radio = static_cast<RadioButton&>(control);
      auto* button = new QRadioButton(parent);
      // The model unchecks the partner; the toolkit's own grouping would race it.
      button->setAutoExclusive(false);
      connect(button, &QRadioButton::clicked, this,
              [this, &radio] { userInput(radio, [&radio] { radio.userClick(); }); });
      m_focusOwners[button] = &control;
      return button;
    }
    case ControlKind::Memo: {
      auto& memo = static_cast<Memo&>(control);
      auto* text = new QPlainTextEdit(parent);
      text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      text->setTabChangesFocus(true);
      text->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
      connect(text, &QPlainTextEdit::textChanged, this, [this, &memo, text] {
        if (m_syncing > 0) {
          return;
        }
        userInput(memo, [&memo, text] { memo.setText(text->toPlainText().toStdString()); });
      });
      m_focusOwners[text] = &control;
      return text;
    }
    case ControlKind::Image:
      return new ImageWidget(parent);
  }
  return new QWidget(parent);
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
  QWidget* widget = widgetOf(control);
  if (widget == nullptr || m_closing) {
    return;
  }
  ++m_syncing;
  {
    const QSignalBlocker blocker(widget);
    QRect geometry = scaled(control.bounds());
    if (control.kind() == ControlKind::Label) {
      // Labels size themselves to their captions.
      geometry.setWidth(std::max(geometry.width(), widget->sizeHint().width()));
    }
    widget->setGeometry(geometry);
    widget->setEnabled(control.enabled());
    widget->setVisible(control.visible());
    syncKind(control, widget);
  }
  --m_syncing;
}

void FormView::syncKind(Control& control, QWidget* widget) {
  const bool fromUser = m_userControl == &control;
  const QString caption = fromModel(control.caption());
  switch (control.kind()) {
    case ControlKind::Label:
      static_cast<QLabel*>(widget)->setText(caption);
      widget->setGeometry(widget->x(), widget->y(),
                          std::max(widget->width(), widget->sizeHint().width()), widget->height());
      break;
    case ControlKind::Bevel:
      break;
    case ControlKind::GroupBox:
      static_cast<QGroupBox*>(widget)->setTitle(caption);
      break;
    case ControlKind::Panel: {
      QPalette palette = widget->palette();
      palette.setColor(QPalette::Window, toQColor(control.color(), QApplication::palette()));
      widget->setPalette(palette);
      break;
    }
    case ControlKind::Button: {
      auto* push = static_cast<QPushButton*>(widget);
      push->setText(caption);
      // The window handles every accelerator itself.
      push->setShortcut(QKeySequence());
      const Glyph& glyph = control.glyph();
      if (glyph.images > 0) {
        QIcon icon;
        const GlyphPictures& pictures = glyphPictures(glyph);
        icon.addPixmap(pictures.enabled, QIcon::Normal);
        icon.addPixmap(pictures.disabled, QIcon::Disabled);
        push->setIcon(icon);
        push->setIconSize(pictures.enabled.size());
      } else {
        push->setIcon(QIcon());
      }
      break;
    }
    case ControlKind::TextEdit: {
      auto* line = static_cast<QLineEdit*>(widget);
      const QString text = fromModel(static_cast<TextEdit&>(control).text());
      if (line->text() != text) {
        line->setText(text);
      }
      setBaseColor(line, control.color());
      break;
    }
    case ControlKind::SpinEdit: {
      QLineEdit* field = static_cast<SpinEditWidget*>(widget)->field();
      const QString text = fromModel(static_cast<SpinEdit&>(control).text());
      if (field->text() != text) {
        const QSignalBlocker fieldBlocker(field);
        field->setText(text);
      }
      field->setEnabled(control.enabled());
      setBaseColor(field, control.color());
      break;
    }
    case ControlKind::CheckBox:
      static_cast<QCheckBox*>(widget)->setText(caption);
      static_cast<QCheckBox*>(widget)->setShortcut(QKeySequence());
      static_cast<QCheckBox*>(widget)->setChecked(static_cast<CheckBox&>(control).checked());
      break;
    case ControlKind::RadioButton:
      static_cast<QRadioButton*>(widget)->setText(caption);
      static_cast<QRadioButton*>(widget)->setShortcut(QKeySequence());
      static_cast<QRadioButton*>(widget)->setChecked(static_cast<RadioButton&>(control).checked());
      break;
    case ControlKind::Memo: {
      auto& memo = static_cast<Memo&>(control);
      auto* text = static_cast<QPlainTextEdit*>(widget);
      // The output area is shown empty and disabled, where its font shows nowhere; loading the
      // second font waits until the window is up and there is text or the user can type, which
      // keeps it off the way to the window's first paint. The placeholder text it holds before
      // the window's creation handler clears it is never seen.
      if (!text->property("fixedFont").toBool() && m_shown &&
          (control.enabled() || !memo.lines().empty())) {
        text->setFont(m_fixedFont);
        text->setProperty("fixedFont", true);
      }
      const Qt::ScrollBarPolicy bars =
          memo.scrollBars() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
      text->setHorizontalScrollBarPolicy(bars);
      text->setVerticalScrollBarPolicy(bars);
      text->setReadOnly(memo.readOnly());
      setBaseColor(text, control.color());
      // While the user types, the widget already shows what the model now holds (line
      // breaks aside); putting it back would move the caret.
      if (!fromUser) {
        QString shown;
        for (std::size_t i = 0; i < memo.lines().size(); ++i) {
          shown += (i == 0 ? QString() : QStringLiteral("\n")) + fromModel(memo.lines()[i]);
        }
        if (text->toPlainText() != shown) {
          text->setPlainText(shown);
        }
      }
      // The caret moves only when the model moves it, not on every other change.
      const QPoint selection(memo.selStart(), memo.selLength());
      if (text->property("modelSelection").toPoint() != selection) {
        text->setProperty("modelSelection", selection);
        QTextCursor cursor = text->textCursor();
        const int length = static_cast<int>(text->toPlainText().size());
        cursor.setPosition(std::clamp(selection.x(), 0, length));
        cursor.setPosition(std::clamp(selection.x() + selection.y(), 0, length),
                           QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
      }
      break;
    }
    case ControlKind::Image: {
      auto* image = static_cast<ImageWidget*>(widget);
      image->setPicture(static_cast<ImageControl&>(control).picture());
      // The strip is drawn column by column while the user watches.
      if (image->isVisible()) {
        image->repaint();
      }
      break;
    }
  }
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
  // The output area takes any text the user types; putting it back would move the caret.
  if (control.kind() == ControlKind::Memo) {
    return;
  }
  // The model may have refused the input (a disabled button, a radio button that was
  // already checked): the widget shows what the model holds.
  sync(control);
  if (control.kind() == ControlKind::RadioButton) {
    if (RadioButton* partner = partnerOf(m_form, control)) {
      sync(*partner);
    }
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

bool FormView::moveTab(bool forward) {
  const std::vector<Control*> cycle = tabCycle(m_form);
  if (cycle.empty()) {
    return true;
  }
  const auto current = std::find(cycle.begin(), cycle.end(), m_form.focusedControl());
  std::size_t next = 0;
  if (current == cycle.end()) {
    next = forward ? 0 : cycle.size() - 1;
  } else {
    const auto index = static_cast<std::size_t>(current - cycle.begin());
    next = forward ? (index + 1) % cycle.size() : (index + cycle.size() - 1) % cycle.size();
  }
  m_focusReason = forward ? Qt::TabFocusReason : Qt::BacktabFocusReason;
  guarded([&] { m_form.setFocus(*cycle[next]); });
  return true;
}

bool FormView::keyPress(Control* focused, QKeyEvent* key) {
  const Qt::KeyboardModifiers modifiers =
      key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // The window's menu sees every key first, hidden items included (F1 for the help).
  if (const int code = modelKeyCode(key->key()); code != 0 && !(modifiers & Qt::AltModifier)) {
    bool taken = false;
    if (!(code >= 'A' && code <= 'Z' && modifiers == Qt::NoModifier) &&
        !(code >= '0' && code <= '9' && modifiers == Qt::NoModifier)) {
      guarded([&] { taken = m_form.shortcut(code); });
    }
    if (taken) {
      return true;
    }
  }
  // Alt+F4 closes as the close box does, also where no window manager turns it into a close.
  if (modifiers == Qt::AltModifier && key->key() == Qt::Key_F4) {
    m_window->close();
    return true;
  }
  if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier)) {
    const int code = modelKeyCode(key->key());
    if (code != 0 && code < 112) {
      guarded([&] { performAccelerator(m_form, static_cast<char>(code)); });
      return true;
    }
  }
  // A paste into an edit keeps to the edit's limit, as typing does.
  if (focused != nullptr && focused->kind() == ControlKind::TextEdit &&
      key->matches(QKeySequence::Paste)) {
    if (auto* line = qobject_cast<QLineEdit*>(widgetOf(*focused))) {
      pasteInto(*line, QClipboard::Clipboard, static_cast<TextEdit*>(focused)->maxLength());
      return true;
    }
  }
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
    return false;
  }
  switch (key->key()) {
    case Qt::Key_Tab:
      return moveTab(!(modifiers & Qt::ShiftModifier));
    case Qt::Key_Backtab:
      return moveTab(false);
    case Qt::Key_Escape:
      return true;
    default:
      break;
  }
  if (focused == nullptr) {
    return false;
  }
  const QString text = key->text();
  switch (focused->kind()) {
    case ControlKind::Button:
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        auto& button = static_cast<Button&>(*focused);
        userInput(button, [&button] { button.click(); });
        return true;
      }
      return false;
    case ControlKind::RadioButton: {
      const int k = key->key();
      if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right) {
        const bool forward = k == Qt::Key_Down || k == Qt::Key_Right;
        // The model checks a radio button it moves to; the view must not check it again.
        m_focusReason = Qt::OtherFocusReason;
        guarded([&] { moveFocusInGroup(m_form, *focused, forward); });
        return true;
      }
      return false;
    }
    case ControlKind::SpinEdit: {
      auto& spin = static_cast<SpinEdit&>(*focused);
      if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        const int delta = key->key() == Qt::Key_Up ? 1 : -1;
        userInput(spin, [&spin, delta] { spin.stepBy(delta); });
        return true;
      }
      if (!text.isEmpty() && !spinEditAccepts(text, QLocale::system().decimalPoint().at(0))) {
        QApplication::beep();
        return true;
      }
      return false;
    }
    case ControlKind::TextEdit: {
      auto& edit = static_cast<TextEdit&>(*focused);
      auto* line = qobject_cast<QLineEdit*>(widgetOf(edit));
      if (edit.maxLength() > 0 && line != nullptr && typesText(text)) {
        const qsizetype after = line->text().size() - line->selectedText().size() + text.size();
        if (after > edit.maxLength()) {
          QApplication::beep();
          return true;
        }
      }
      return false;
    }
    default:
      return false;
  }
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::FocusIn &&
      type != QEvent::ContextMenu && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseButtonRelease) {
    return false;
  }
  if (m_closing || !watched->isWidgetType()) {
    return false;
  }
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != m_window.get()) {
    return false;
  }
  Control* owner = nullptr;
  for (QObject* o = watched; o != nullptr && o != m_window.get(); o = o->parent()) {
    if (const auto found = m_focusOwners.find(o); found != m_focusOwners.end()) {
      owner = found->second;
      break;
    }
  }
  switch (type) {
    case QEvent::ContextMenu:
      // The window's popup menu offers nothing, and it takes the edits' own menu away.
      return true;
    case QEvent::ShortcutOverride: {
      // Every key goes to the window's own handling first, never to the toolkit's mnemonics.
      auto* key = static_cast<QKeyEvent*>(event);
      if ((key->modifiers() & Qt::AltModifier) || modelKeyCode(key->key()) >= 112) {
        event->accept();
        return true;
      }
      return false;
    }
    case QEvent::KeyPress:
      return keyPress(owner != nullptr ? owner : m_form.focusedControl(),
                      static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn: {
      if (owner == nullptr || m_focusOwners.find(watched) == m_focusOwners.end()) {
        return false;
      }
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (m_form.focusedControl() != owner) {
        guarded([&] { m_form.userFocus(*owner); });
      }
      // A radio button reached from the keyboard becomes checked.
      if (owner->kind() == ControlKind::RadioButton && isKeyboardReason(reason) &&
          reason != Qt::OtherFocusReason && !static_cast<RadioButton*>(owner)->checked()) {
        auto* radio = static_cast<RadioButton*>(owner);
        userInput(*radio, [radio] { radio->userClick(); });
      }
      return false;
    }
    case QEvent::MouseButtonRelease: {
      // The middle button pastes the selection; it keeps to the edit's limit as well.
      auto* line = qobject_cast<QLineEdit*>(watched);
      if (owner == nullptr || owner->kind() != ControlKind::TextEdit || line == nullptr ||
          static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton ||
          !QGuiApplication::clipboard()->supportsSelection()) {
        return false;
      }
      line->deselect();
      pasteInto(*line, QClipboard::Selection, static_cast<TextEdit*>(owner)->maxLength());
      return true;
    }
    case QEvent::MouseButtonDblClick:
      if (owner != nullptr && owner->kind() == ControlKind::TextEdit) {
        auto* edit = static_cast<TextEdit*>(owner);
        userInput(*edit, [edit] { edit->userDblClick(); });
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace tintaro::qt
