// The output area: a multi-line text the program writes and the user may edit.
#include <QPlainTextEdit>
#include <QPoint>
#include <QScrollBar>
#include <algorithm>

#include "platform/memo.h"
#include "platform/qt/control_bindings.h"

namespace tintaro::qt {
namespace {

class MemoBinding : public ControlBinding {
 public:
  MemoBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host), m_text(new QPlainTextEdit(parent)) {
    Memo& memo = this->memo();
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setTabChangesFocus(true);
    m_text->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    QPlainTextEdit* text = m_text;
    QObject::connect(text, &QPlainTextEdit::textChanged, text, [&host, &memo, text] {
      host.userInput(memo, [&memo, text] { memo.setText(text->toPlainText().toStdString()); });
    });
    setWidget(m_text);
  }
  QWidget* focusWidget() const override { return m_text; }

  void update() override {
    const Memo& memo = this->memo();
    const Qt::ScrollBarPolicy bars =
        memo.scrollBars() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    m_text->setHorizontalScrollBarPolicy(bars);
    m_text->setVerticalScrollBarPolicy(bars);
    m_text->setReadOnly(memo.readOnly());
    setBaseColor(m_text, control().color());
    // While the user types, the widget already shows what the model now holds (line
    // breaks aside); putting it back would move the caret.
    if (!host().isUserInput(control())) {
      QString shown;
      for (std::size_t i = 0; i < memo.lines().size(); ++i) {
        shown += (i == 0 ? QString() : QStringLiteral("\n")) + fromModel(memo.lines()[i]);
      }
      if (m_text->toPlainText() != shown) {
        m_text->setPlainText(shown);
      }
    }
    // The caret moves only when the model moves it, not on every other change.
    const QPoint selection(memo.selStart(), memo.selLength());
    if (m_modelSelection != selection) {
      m_modelSelection = selection;
      QTextCursor cursor = m_text->textCursor();
      const int length = static_cast<int>(m_text->toPlainText().size());
      cursor.setPosition(std::clamp(selection.x(), 0, length));
      cursor.setPosition(std::clamp(selection.x() + selection.y(), 0, length),
                         QTextCursor::KeepAnchor);
      m_text->setTextCursor(cursor);
    }
  }

  // The output area takes any text the user types; putting it back would move the caret.
  void afterUserInput() override {}

 protected:
  bool holdsText() const override { return !memo().lines().empty(); }

 private:
  Memo& memo() const { return static_cast<Memo&>(control()); }

  QPlainTextEdit* m_text;
  // The selection the model last set, as start and length.
  QPoint m_modelSelection;
};

}  // namespace

std::unique_ptr<ControlBinding> makeMemoBinding(Control& control, QWidget* parent,
                                                BindingHost& host) {
  return std::make_unique<MemoBinding>(control, parent, host);
}

}  // namespace tintaro::qt
