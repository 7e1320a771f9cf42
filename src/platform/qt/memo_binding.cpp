// The output area: a multi-line text the program writes and the user may edit.
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPoint>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "platform/controls/memo.h"
#include "platform/qt/control_bindings.h"

namespace tintaro::qt {
namespace {

// The output area draws its own frame: the style's frame as it is at scale 1, enlarged pixel by
// pixel. Drawn at a fractional scale (1.5), the style's lines fall on device rows outside the
// area, or under its opaque viewport, and its top and bottom lines vanish. The viewport draws
// only the text, over the background this widget fills.
class MemoEdit : public QPlainTextEdit {
 public:
  explicit MemoEdit(QWidget* parent) : QPlainTextEdit(parent) {
    viewport()->setAutoFillBackground(false);
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != QEvent::Paint) {
      return QPlainTextEdit::event(event);
    }
    QPainter painter(this);
    painter.fillRect(contentsRect(), palette().brush(QPalette::Base));
    painter.drawImage(rect(), frameAtScaleOne());
    return true;
  }

 private:
  // The corner between two scroll bars, if both show, and the frame, on a transparent picture.
  QImage frameAtScaleOne() {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QScrollBar* right = verticalScrollBar();
    const QScrollBar* bottom = horizontalScrollBar();
    if (right->isVisible() && bottom->isVisible()) {
      QStyleOption option;
      option.initFrom(this);
      option.rect = QRect(right->mapTo(this, QPoint(0, 0)).x(),
                          bottom->mapTo(this, QPoint(0, 0)).y(), right->width(), bottom->height());
      style()->drawPrimitive(QStyle::PE_PanelScrollAreaCorner, &option, &painter, this);
    }
    // After the corner, as the toolkit draws them: the corner's outline may reach the frame.
    drawFrame(&painter);
    return image;
  }
};

class MemoBinding : public ControlBinding {
 public:
  MemoBinding(Control& control, QWidget* parent, BindingHost& host)
      : ControlBinding(control, host), m_text(new MemoEdit(parent)) {
    Memo& memo = this->memo();
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setTabChangesFocus(true);
    m_text->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    QPlainTextEdit* text = m_text;
    QObject::connect(text, &QPlainTextEdit::textChanged, text, [&host, &memo, text] {
      // Nobody can type into the area while it is disabled or read-only, and assistive
      // technology, whose edits the toolkit makes in the text itself, may not either: the
      // area shows again what the model holds.
      if (!text->isEnabled() || text->isReadOnly()) {
        host.sync(memo);
        return;
      }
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
