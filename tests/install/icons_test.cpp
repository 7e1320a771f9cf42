#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <string>

#include "support/case_name.h"

namespace tintaro {
namespace {

const QString kDataDir = QStringLiteral(TINTARO_DATA_DIR);

struct IconCase {
  const char* name;
  int size;
  // Each pixel of the 32 x 32 picture becomes a block of factor x factor pixels.
  int factor;
  // Where the enlarged picture starts on the canvas, in both directions.
  int offset;
};

// 48 is no whole multiple of 32: the picture keeps its size, centred on a transparent canvas.
const IconCase kIcons[] = {
    {"Size32", 32, 1, 0},   {"Size48", 48, 1, 8},   {"Size64", 64, 2, 0},
    {"Size128", 128, 4, 0}, {"Size256", 256, 8, 0},
};

// The picture as the window reads it: the toolkit's XPM reader turns `None` into transparency.
QImage windowIcon() {
  return QImage(kDataDir + QStringLiteral("/tintaro.xpm")).convertToFormat(QImage::Format_ARGB32);
}

QImage desktopIcon(int size) {
  return QImage(kDataDir +
                QStringLiteral("/icons/hicolor/%1x%1/apps/de.brakun.Tintaro.png").arg(size))
      .convertToFormat(QImage::Format_ARGB32);
}

std::string describe(QRgb pixel) {
  return QStringLiteral("RGBA(%1,%2,%3,%4)")
      .arg(qRed(pixel))
      .arg(qGreen(pixel))
      .arg(qBlue(pixel))
      .arg(qAlpha(pixel))
      .toStdString();
}

class DesktopIcon : public ::testing::TestWithParam<IconCase> {};

// Read with a decoder of its own, every icon must show exactly the window's picture, enlarged
// without blending: a drifted, smoothed or wrongly keyed icon differs in some pixel.
TEST_P(DesktopIcon, ShowsTheWindowIconPixelForPixel) {
  const IconCase& icon = GetParam();
  const QImage source = windowIcon();
  ASSERT_EQ(source.size(), QSize(32, 32)) << "data/tintaro.xpm cannot be read";
  const QImage image = desktopIcon(icon.size);
  ASSERT_FALSE(image.isNull()) << "the " << icon.size << " px icon is missing or unreadable";
  ASSERT_EQ(image.width(), icon.size);
  ASSERT_EQ(image.height(), icon.size);
  int wrong = 0;
  for (int y = 0; y < icon.size && wrong < 5; ++y) {
    for (int x = 0; x < icon.size && wrong < 5; ++x) {
      const int sourceX = (x - icon.offset) / icon.factor;
      const int sourceY = (y - icon.offset) / icon.factor;
      const bool inside = x >= icon.offset && y >= icon.offset && sourceX < source.width() &&
                          sourceY < source.height();
      const QRgb expected = inside ? source.pixel(sourceX, sourceY) : qRgba(0, 0, 0, 0);
      const QRgb found = image.pixel(x, y);
      // A fully transparent pixel's colour channels carry nothing.
      const bool same = qAlpha(expected) == 0 ? qAlpha(found) == 0 : found == expected;
      if (!same) {
        ++wrong;
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << describe(found) << ", expected "
                      << describe(expected) << " (run scripts/make_icons after changing the XPM)";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Hicolor, DesktopIcon, ::testing::ValuesIn(kIcons), test::CaseName());

}  // namespace
}  // namespace tintaro
