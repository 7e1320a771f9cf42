// Controls the user types into on one line: text edits and spin edits.
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/controls/edits.h"
#include "platform/qt/accessible_text_field.h"
#include "platform/qt/control_bindings.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/edit_paste.h"

namespace tintaro::qt {
namespace {

// Whether a key types characters. Editing keys such as Delete and Backspace come with a control
// character as their text and are no typing.
bool typesText(const QString& text) {
  return !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// What typing lets into a spin edit: the characters its keys accept, not the editing keys.
QString spinEditTypeable(const QString& text) {
  const QChar separator = QLocale::system().decimalPoint().at(0);
  QString typeable;
  for (const QChar c : text) {
    if (c.isPrint() && spinEditAccepts(QString(c), separator)) {
      typeable += c;
    }
  }
  return typeable;
}

class TextEditBinding : public ControlBinding {
 public:
  TextEditBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host), m_line(new QLineEdit(parent)) {
    setWidget(m_line);
    TextEdit& edit = this->edit();
    // Dropped text would pass by the typing limit.
    m_line->setAcceptDrops(edit.maxLength() == 0);
    QObject::connect(m_line, &QLineEdit::textEdited, m_line, [&host, &edit](const QString& text) {
      host.userInput(edit, [&edit, text] { edit.userSetText(text.toStdString()); });
    });
  }
  QWidget* focusWidget() const override { return m_line; }

  // Text set or inserted by assistive technology keeps to the typing limit, as a paste does.
  QAccessibleInterface* makeAccessible(QWidget*) override {
    const int maxLength = edit().maxLength();
    return new AccessibleTextField(
        m_line, {[maxLength](const QString& text, qsizetype kept) {
                   return fittedPaste(text, kept, maxLength);
                 },
                 [this](const QString& text) {
                   TextEdit& edit = this->edit();
                   host().userInput(edit, [&edit, text] { edit.userSetText(text.toStdString()); });
                 },
                 std::nullopt});
  }

  void update() override {
    const QString text = fromModel(edit().text());
    if (m_line->text() != text) {
      m_line->setText(text);
    }
    setBaseColor(m_line, control().color());
  }

  // Typing stops at the edit's limit.
  bool keyPress(const QKeyEvent& key) override {
    const QString text = key.text();
    if (edit().maxLength() > 0 && typesText(text)) {
      const qsizetype after = m_line->text().size() - m_line->selectedText().size() + text.size();
      if (after > edit().maxLength()) {
        QApplication::beep();
        return true;
      }
    }
    return false;
  }

  // A paste keeps to the edit's limit, as typing does. The selection (the middle button)
  // goes in at the caret rather than over the selected text.
  bool paste(QClipboard::Mode mode) override {
    if (mode == QClipboard::Selection) {
      m_line->deselect();
    }
    pasteInto(*m_line, mode, edit().maxLength());
    return true;
  }

  bool doubleClick() override {
    TextEdit& edit = this->edit();
    host().userInput(edit, [&edit] { edit.userDblClick(); });
    return true;
  }

 private:
  TextEdit& edit() const { return static_cast<TextEdit&>(control()); }

  QLineEdit* m_line;
};

class SpinEditBinding : public ControlBinding {
 public:
  SpinEditBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host) {
    SpinEdit& spin = this->spin();
    m_spin = new SpinEditWidget(parent, [&host, &spin](int delta) {
      host.userInput(spin, [&spin, delta] { spin.stepBy(delta); });
    });
    setWidget(m_spin);
    offerAccessible(m_spin->field(), this);
    standInFor(m_spin, m_spin->field());
    QObject::connect(
        m_spin->field(), &QLineEdit::textEdited, m_spin, [&host, &spin](const QString& text) {
          host.userInput(spin, [&spin, text] { spin.userSetText(text.toStdString()); });
        });
    m_spin->field()->setContextMenuPolicy(Qt::PreventContextMenu);
  }
  QWidget* focusWidget() const override { return m_spin->field(); }

  // The field is the spin button that screen readers see: one object with the label's name,
  // the text, the value and its range, and the focus once.
  QAccessibleInterface* makeAccessible(QWidget* widget) override {
    if (widget != m_spin->field()) {
      return nullptr;
    }
    SpinEdit& spin = this->spin();
    AccessibleNumber number{[&spin] { return spin.value(); }, spin.minValue(), spin.maxValue(),
                            [this](qint64 value) {
                              SpinEdit& target = this->spin();
                              host().userInput(target,
                                               [&target, value] { target.userSetValue(value); });
                            }};
    return new AccessibleTextField(
        m_spin->field(),
        {[](const QString& text, qsizetype) { return spinEditTypeable(text); },
         [this](const QString& text) {
           SpinEdit& target = this->spin();
           host().userInput(target, [&target, text] { target.userSetText(text.toStdString()); });
         },
         std::move(number)});
  }

  void update() override {
    QLineEdit* field = m_spin->field();
    const QString text = fromModel(spin().text());
    if (field->text() != text) {
      const QSignalBlocker fieldBlocker(field);
      field->setText(text);
    }
    field->setEnabled(control().enabled());
    setBaseColor(field, control().color());
  }

  bool keyPress(const QKeyEvent& key) override {
    if (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) {
      const int delta = key.key() == Qt::Key_Up ? 1 : -1;
      SpinEdit& spin = this->spin();
      host().userInput(spin, [&spin, delta] { spin.stepBy(delta); });
      return true;
    }
    const QString text = key.text();
    if (!text.isEmpty() && !spinEditAccepts(text, QLocale::system().decimalPoint().at(0))) {
      QApplication::beep();
      return true;
    }
    return false;
  }

 private:
  SpinEdit& spin() const { return static_cast<SpinEdit&>(control()); }

  SpinEditWidget* m_spin = nullptr;
};

}  // namespace

std::unique_ptr<ControlBinding> makeTextEditBinding(Control& control, QWidget* parent,
                                                    BindingHost& host) {
  return std::make_unique<TextEditBinding>(control, parent, host);
}

std::unique_ptr<ControlBinding> makeSpinEditBinding(Control& control, QWidget* parent,
                                                    BindingHost& host) {
  return std::make_unique<SpinEditBinding>(control, parent, host);
}

}  // namespace tintaro::qt
