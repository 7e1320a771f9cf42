/*
 * Checks CaptionLabel and GroupBoxWidget by reading the pixels they draw. For the label, the same
 * text is drawn twice at the same size. One copy has its accelerator, and the other has every
 * ampersand doubled. Any pixel that differs must belong to the underline, and its place is checked
 * against font metrics at 1x and 2x. The group box tests read the Dark palette colour at fixed
 * points of a 200 by 60 widget.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include "platform/qt/control_widgets.h"

namespace tintaro::qt {
namespace {

QFont testFont() {
  // Labels and metrics use one QFont with a fixed pixel size. This keeps the expected pixel
  // positions in step with what the label draws.
  QFont font(QStringLiteral("DejaVu Sans Condensed"));
  font.setPixelSize(11);
  return font;
}

QImage labelImage(const QString& caption, const QSize& size) {
  CaptionLabel label;
  label.setTextFormat(Qt::PlainText);
  label.setFont(testFont());
  label.setText(caption);
  label.resize(size);
  return label.grab().toImage();
}

TEST(CaptionLabelTest, UnderlinesTheAcceleratorAndShowsNoAmpersand) {
  struct Case {
    const char* name;
    const char* caption;
    const char* shown;
    int underlined;  // index in `shown`, or -1
  };
  const Case cases[] = {
      {"accelerator in the middle", "Farbe &1:", "Farbe 1:", 6},
      {"accelerator first", "&Breite:", "Breite:", 0},
      {"doubled ampersand is a plain one", "A&&B", "A&B", -1},
      {"no accelerator", "Interval (ms)", "Interval (ms)", -1},
  };
  const QFontMetrics metrics(testFont());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString shown = QString::fromUtf8(c.shown);
    CaptionLabel label;
    label.setTextFormat(Qt::PlainText);
    label.setFont(testFont());
    label.setText(QString::fromUtf8(c.caption));
    // The width hint must match the shown text without its ampersand, within one pixel. "Farbe
    // &1:" is measured as "Farbe 1:".
    EXPECT_NEAR(label.sizeHint().width(), metrics.horizontalAdvance(shown), 1);
    // Against the same text drawn without accelerator, only the underline may differ: on one
    // row, under the accelerator's character.
    const QSize size = label.sizeHint() + QSize(4, 4);
    const QImage withAccelerator = labelImage(QString::fromUtf8(c.caption), size);
    QString plain = shown;
    // Doubling every '&' makes each one literal. For "A&B" the plain caption becomes "A&&B", the
    // same as the accelerated one, so no pixel may differ.
    plain.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QImage without = labelImage(plain, size);
    int differing = 0;
    int left = 0;
    // Starting with left 0 and right -1 gives an empty column span, so any differing pixel fails
    // when there is no accelerator.
    int right = -1;
    if (c.underlined >= 0) {
      // For "Farbe 1:" with index 6, left is the advance of "Farbe " and right adds the advance of
      // '1'. Both bounds are inclusive.
      left = metrics.horizontalAdvance(shown.left(c.underlined));
      right = left + metrics.horizontalAdvance(shown.at(c.underlined));
    }
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        if (withAccelerator.pixel(x, y) != without.pixel(x, y)) {
          ++differing;
          EXPECT_TRUE(x >= left && x <= right) << "x " << x << ", y " << y;
          // Only rows strictly below the ascent may differ, so the underline never overlaps the
          // glyphs.
          EXPECT_GT(y, metrics.ascent()) << "x " << x;
        }
      }
    }
    // Pixels must differ exactly when the case has an accelerator.
    EXPECT_EQ(differing > 0, c.underlined >= 0);
  }
}

// The label drawn at `scale` device pixels per pixel, as on a high-dpi screen.
QImage scaledLabelImage(const QString& caption, const QSize& size, int scale) {
  CaptionLabel label;
  label.setTextFormat(Qt::PlainText);
  label.setFont(testFont());
  label.setText(caption);
  label.resize(size);
  // The image is sized in device pixels, and its pixel ratio lets the label paint in logical
  // coordinates at `scale` times the resolution.
  QImage image(size * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  label.render(&image);
  return image;
}

TEST(CaptionLabelTest, UnderlineStaysBelowTheCharacterAtTwiceTheResolution) {
  struct Case {
    const char* name;
    const char* caption;
    const char* plain;
    int underlined;  // a character without descender, so that its foot sits on the baseline
  };
  const Case cases[] = {
      {"a digit", "Farbe &1:", "Farbe 1:", 6},
      {"a capital first", "&Breite:", "Breite:", 0},
      {"a small letter", "S&tufen:", "Stufen:", 1},
  };
  constexpr int kScale = 2;
  const QFontMetrics metrics(testFont());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString plain = QString::fromUtf8(c.plain);
    // The size comes from the plain text's advance and the font height, so the 4-pixel margin
    // holds no text.
    const QSize size = QSize(metrics.horizontalAdvance(plain), metrics.height()) + QSize(4, 4);
    const QImage with = scaledLabelImage(QString::fromUtf8(c.caption), size, kScale);
    const QImage without = scaledLabelImage(plain, size, kScale);
    // Columns are multiplied by kScale because the images are indexed in device pixels.
    const int left = kScale * metrics.horizontalAdvance(plain.left(c.underlined));
    const int right = left + kScale * metrics.horizontalAdvance(plain.at(c.underlined));
    // The bottom-right pixel lies in the margin, so it serves as the background colour.
    const QRgb background = without.pixel(without.width() - 1, without.height() - 1);
    int foot = -1;       // the character's lowest row of ink
    int underline = -1;  // the underline's top row
    // Rows are scanned top down within the character's columns. `foot` ends on the last inked row,
    // and `underline` keeps the first row that differs.
    for (int y = 0; y < without.height(); ++y) {
      for (int x = left; x < right; ++x) {
        if (without.pixel(x, y) != background) {
          foot = y;
        }
        if (underline < 0 && with.pixel(x, y) != without.pixel(x, y)) {
          underline = y;
        }
      }
    }
    ASSERT_GE(foot, 0);
    ASSERT_GE(underline, 0) << "no underline";
    // A gap of at least one row between the foot and the underline, as at 1x.
    EXPECT_GT(underline, foot + 1) << "foot " << foot << ", underline " << underline;
  }
}

class GroupBoxWidgetTest : public ::testing::Test {
 protected:
  QImage draw(const QString& title) {
    GroupBoxWidget box;
    box.setFont(testFont());
    box.setTitle(title);
    box.resize(200, 60);
    // The Dark colour is kept as an opaque rgb. onLine compares exactly, so anti-aliased pixels
    // never count as the line.
    m_line = box.palette().color(QPalette::Dark).rgb();
    return box.grab().toImage();
  }
  bool onLine(const QImage& image, int x, int y) const { return image.pixel(x, y) == m_line; }
  // The top line is expected at half the font height, the caption's vertical middle.
  const int m_frameTop = QFontMetrics(testFont()).height() / 2;
  QRgb m_line = 0;
};

TEST_F(GroupBoxWidgetTest, FrameRunsThroughTheCaptionLineAndTheCaptionInterruptsIt) {
  const QImage image = draw(QStringLiteral("Farbrechner"));
  // The frame: top line right of the caption, left edge, bottom edge.
  EXPECT_TRUE(onLine(image, 190, m_frameTop));
  EXPECT_TRUE(onLine(image, 0, 40));
  EXPECT_TRUE(onLine(image, 100, 58));
  // Nothing of it above the top line, and none under the caption.
  EXPECT_FALSE(onLine(image, 190, m_frameTop - 2));
  // At x 3 the line still runs before the caption starts, while at x 12 the caption covers it.
  EXPECT_TRUE(onLine(image, 3, m_frameTop));
  EXPECT_FALSE(onLine(image, 12, m_frameTop));
}

TEST_F(GroupBoxWidgetTest, WithoutCaptionTheTopLineIsWhole) {
  const QImage image = draw(QString());
  // Without a caption, every column across the top is line colour, up to the right edge.
  for (int x = 0; x < 198; ++x) {
    ASSERT_TRUE(onLine(image, x, m_frameTop)) << x;
  }
}

}  // namespace
}  // namespace tintaro::qt
