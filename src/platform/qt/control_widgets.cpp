#include "platform/qt/control_widgets.h"

#include <QCloseEvent>
#include <QMouseEvent>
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
  QImage image(picture->width(), picture->height(), QImage::Format_RGB888);
  const auto rowBytes = static_cast<std::size_t>(picture->width()) * 3;
  for (int y = 0; y < picture->height(); ++y) {
    std::copy_n(picture->row(y), rowBytes, image.scanLine(y));
  }
  m_image = std::move(image);
}

void ImageWidget::paintEvent(QPaintEvent*) {
  if (m_image.isNull()) {
    return;
  }
  QPainter painter(this);
  painter.drawImage(0, 0, m_image);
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
