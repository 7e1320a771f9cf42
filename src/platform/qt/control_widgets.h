#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "platform/base/rgb_bitmap.h"

namespace tintaro::qt {

// The main window: its close box and Alt+F4 ask the model, which may refuse.
class WindowWidget : public QWidget {
 public:
  explicit WindowWidget(std::function<bool()> closeRequest)
      : m_closeRequest(std::move(closeRequest)) {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<bool()> m_closeRequest;
};

// A colour swatch: a raised one-pixel edge around its colour, clickable.
class SwatchWidget : public QFrame {
 public:
  SwatchWidget(QWidget* parent, std::function<void()> onClick);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> m_onClick;
};

// A group box drawn as the layout was designed: an etched frame whose top line runs through the
// middle of the caption's text line, the caption on it a few pixels in from the left. The
// controls inside are placed for that frame, not for a title above it.
class GroupBoxWidget : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void drawEtchedFrame(QPainter& painter, int frameTop) const;
};

// A label: its caption as plain text with the character after "&" underlined at all times (the
// window, not the label, handles the accelerator). Drawn directly instead of as rich text,
// which would give every label a text document to lay out before the window's first paint.
class CaptionLabel : public QLabel {
 public:
  using QLabel::QLabel;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// An image control: paints the model's picture at its top-left corner, nothing without one.
class ImageWidget : public QWidget {
 public:
  explicit ImageWidget(QWidget* parent) : QWidget(parent) {}
  void setPicture(const RgbBitmap* picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_image;
};

// A spin edit: an edit field and two small spin buttons. The field is a plain line edit, so
// the toolkit neither reformats nor rejects what the model keeps.
class SpinEditWidget : public QWidget {
 public:
  SpinEditWidget(QWidget* parent, std::function<void(int)> step);
  QLineEdit* field() const { return m_field; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* m_field;
  QToolButton* m_up;
  QToolButton* m_down;
};

// Whether a key with `text` may be typed into a spin edit: digits, signs, the decimal
// separator and control characters other than Enter.
bool spinEditAccepts(const QString& text, QChar decimalSeparator);

}  // namespace tintaro::qt
