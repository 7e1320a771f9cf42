#include "platform/qt/control_widgets.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace tintaro::qt {

void WindowWidget::closeEvent(QCloseEvent* event) {
  // A close that the model refuses (its close handler failed) keeps the window open.
  if (m_closeRequest()) {
    event->accept();
  } else {
    event->ignore();
  }
}

SwatchWidget::SwatchWidget(QWidget* parent, std::function<void()> onClick)
    : QFrame(parent), m_onClick(std::move(onClick)) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setAutoFillBackground(true);
}

void SwatchWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    m_onClick();
  }
}

void GroupBoxWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  drawEtchedFrame(painter, metrics.height() / 2);
  const QString caption = title();
  if (caption.isEmpty()) {
    return;
  }
  constexpr int kCaptionLeft = 8;
  constexpr int kCaptionPadding = 2;
  const QRect text(kCaptionLeft, 0, metrics.horizontalAdvance(caption) + 2 * kCaptionPadding,
                   metrics.height());
  painter.fillRect(text, palette().color(QPalette::Window));
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, caption);
}

// An etched line is a shadow line with a light line one unit below and to the right of it. The
// lines are laid in device pixels, each as thick as a unit at the screen's scale rounded to
// whole pixels: drawn in layout units, a line at the widget's edge lost its outer half at scale
// 2, and at 1.5 the lines came out one or two pixels thick depending on where they fell.
void GroupBoxWidget::drawEtchedFrame(QPainter& painter, int frameTop) const {
  const double scale = devicePixelRatioF();
  const double line = std::max(1.0, std::round(scale));
  const double width = this->width() * scale;
  const double height = this->height() * scale;
  const double top = std::round(frameTop * scale);
  painter.save();
  painter.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale));
  const auto outline = [&](const QRectF& box, const QColor& colour) {
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), line), colour);
    painter.fillRect(QRectF(box.left(), box.bottom() - line, box.width(), line), colour);
    painter.fillRect(QRectF(box.left(), box.top(), line, box.height()), colour);
    painter.fillRect(QRectF(box.right() - line, box.top(), line, box.height()), colour);
  };
  outline(QRectF(0, top, width - line, height - top - line), palette().color(QPalette::Dark));
  outline(QRectF(line, top + line, width - line, height - top - line),
          palette().color(QPalette::Light));
  painter.restore();
}

QSize CaptionLabel::sizeHint() const {
  const QMargins margins = contentsMargins();
  return fontMetrics().size(Qt::TextShowMnemonic | Qt::TextSingleLine, text()) +
         QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void CaptionLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  // The style's mnemonic flag would follow the desktop's setting for underlines; the
  // accelerator stays underlined here as on every other control of the window. The text
  // engine draws the underline with the font's own position and thickness at the screen's
  // resolution, so it stays below the character at any scale factor.
  painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine | Qt::TextShowMnemonic,
                   text());
}

void ImageWidget::setPicture(const RgbBitmap* picture) {
  if (picture == nullptr) {
    m_image = QImage();
    return;
  }
  // The preview is set again after every column of a run: the image keeps its storage, and it
  // is kept in the backing store's own format, so painting it is a plain copy.
  if (m_image.width() != picture->width() || m_image.height() != picture->height()) {
    m_image = QImage(picture->width(), picture->height(), QImage::Format_RGB32);
  }
  for (int y = 0; y < picture->height(); ++y) {
    const std::uint8_t* source = picture->row(y);
    auto* target = reinterpret_cast<QRgb*>(m_image.scanLine(y));
    for (int x = 0; x < picture->width(); ++x, source += 3) {
      target[x] = qRgb(source[0], source[1], source[2]);
    }
  }
}

void ImageWidget::paintEvent(QPaintEvent* event) {
  if (m_image.isNull()) {
    return;
  }
  QPainter painter(this);
  const QRect area = event->rect() & m_image.rect();
  painter.drawImage(area.topLeft(), m_image, area);
}

SpinEditWidget::SpinEditWidget(QWidget* parent, std::function<void(int)> step)
    : QWidget(parent),
      m_field(new QLineEdit(this)),
      m_up(new QToolButton(this)),
      m_down(new QToolButton(this)) {
  for (QToolButton* button : {m_up, m_down}) {
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
  }
  m_up->setArrowType(Qt::UpArrow);
  m_down->setArrowType(Qt::DownArrow);
  m_up->setObjectName(QStringLiteral("up"));
  m_down->setObjectName(QStringLiteral("down"));
  // The arrows say nothing to a screen reader; their parent carries the field's label.
  m_up->setAccessibleName(QStringLiteral("Erhöhen"));
  m_down->setAccessibleName(QStringLiteral("Verringern"));
  // A spin button puts the focus into its field, so leaving the spin edit later clamps it.
  for (QToolButton* button : {m_up, m_down}) {
    connect(button, &QToolButton::pressed, this, [this] {
      if (!m_field->hasFocus()) {
        m_field->setFocus(Qt::MouseFocusReason);
      }
    });
  }
  connect(m_up, &QToolButton::clicked, this, [step] { step(1); });
  connect(m_down, &QToolButton::clicked, this, [step] { step(-1); });
  setFocusProxy(m_field);
}

void SpinEditWidget::resizeEvent(QResizeEvent*) {
  const int buttonWidth = 15;
  const int half = height() / 2;
  m_field->setGeometry(0, 0, width() - buttonWidth, height());
  m_up->setGeometry(width() - buttonWidth, 0, buttonWidth, half);
  m_down->setGeometry(width() - buttonWidth, half, buttonWidth, height() - half);
}

bool spinEditAccepts(const QString& text, QChar decimalSeparator) {
  for (const QChar c : text) {
    // Delete comes as the text "\x7f", Backspace as "\b": editing keys, not characters.
    const bool control = (c.unicode() < 32 || c.unicode() == 0x7f) && c != QLatin1Char('\r') &&
                         c != QLatin1Char('\n');
    const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                         c == QLatin1Char('+') || c == QLatin1Char('-') || c == decimalSeparator ||
                         control;
    if (!allowed) {
      return false;
    }
  }
  return true;
}

}  // namespace tintaro::qt
