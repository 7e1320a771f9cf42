#include "platform/qt/control_widgets.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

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
    const bool control = c.unicode() < 32 && c != QLatin1Char('\r') && c != QLatin1Char('\n');
    const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                         c == QLatin1Char('+') || c == QLatin1Char('-') || c == decimalSeparator ||
                         control;
    if (!allowed) {
      return false;
    }
  }
  return true;
}

QString captionMarkup(const QString& caption) {
  QString markup;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    QChar c = caption.at(i);
    bool underline = false;
    if (c == QLatin1Char('&') && i + 1 < caption.size()) {
      ++i;
      c = caption.at(i);
      underline = c != QLatin1Char('&');
    }
    QString piece = QString(c).toHtmlEscaped();
    if (c == QLatin1Char(' ')) {
      piece = QStringLiteral("&nbsp;");
    }
    markup += underline ? QStringLiteral("<u>") + piece + QStringLiteral("</u>") : piece;
  }
  return markup;
}

}  // namespace tintaro::qt
