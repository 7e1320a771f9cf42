#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "platform/qt/color_mapping.h"
#include "platform/qt/data_folder.h"

namespace tintaro::qt {
namespace {

TEST(ColorMappingTest, PlainColoursAreBgrAndSystemColoursFollowThePalette) {
  QPalette palette;
  palette.setColor(QPalette::Button, QColor(1, 2, 3));
  palette.setColor(QPalette::Base, QColor(4, 5, 6));
  struct Case {
    const char* name;
    TColor color;
    QColor expected;
  };
  const Case cases[] = {
      {"red is the low byte", 0x0000FF, QColor(255, 0, 0)},
      {"blue is the third byte", 0xFF0000, QColor(0, 0, 255)},
      {"mixed", 0x563412, QColor(0x12, 0x34, 0x56)},
      {"button face", clBtnFace, QColor(1, 2, 3)},
      {"window", clWindow, QColor(4, 5, 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toQColor(c.color, palette), c.expected);
  }
}

TEST(GlyphTest, TwoImageGlyphShowsOneHalfWithTheCornerColourTransparent) {
  const QImage whole(dataFolder() + QStringLiteral("/glyphs/retry.xpm"));
  ASSERT_FALSE(whole.isNull());
  const QImage enabled = glyphImage(QStringLiteral("retry.xpm"), 2, true).toImage();
  const QImage disabled = glyphImage(QStringLiteral("retry.xpm"), 2, false).toImage();
  ASSERT_EQ(enabled.size(), QSize(whole.width() / 2, whole.height()));
  EXPECT_EQ(disabled.size(), enabled.size());
  // The lower-left pixel gives the transparent colour; the two halves differ.
  EXPECT_EQ(enabled.pixelColor(0, enabled.height() - 1).alpha(), 0);
  EXPECT_NE(enabled, disabled);
  const QImage right = whole.copy(whole.width() / 2, 0, whole.width() / 2, whole.height());
  bool sameAsRight = true;
  for (int y = 0; y < right.height(); ++y) {
    for (int x = 0; x < right.width(); ++x) {
      if (disabled.pixelColor(x, y).alpha() != 0 &&
          disabled.pixelColor(x, y).rgb() != right.pixelColor(x, y).rgb()) {
        sameAsRight = false;
      }
    }
  }
  EXPECT_TRUE(sameAsRight);
}

TEST(GlyphTest, MissingFileOrNoImageGivesNoPicture) {
  EXPECT_TRUE(glyphImage(QStringLiteral("nicht_da.xpm"), 2, true).isNull());
  EXPECT_TRUE(glyphImage(QStringLiteral("retry.xpm"), 0, true).isNull());
}

}  // namespace
}  // namespace tintaro::qt
