/*
 * Tests the Qt helpers that map program colour values to QColor, cut glyph pictures out of XPM
 * files in the data folder, and read XPM files. Plain colours keep their bytes in BGR order, while
 * system colour constants are resolved through the palette passed in. glyphImages splits a file
 * into the given number of side-by-side images, taking the first as the enabled picture and the
 * second as the disabled one. readXpm is checked against Qt's own loader on the shipped files and
 * against damaged files.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStringList>
#include <string>

#include "platform/qt/color_mapping.h"
#include "platform/qt/data_folder.h"
#include "support/files.h"
#include "support/temp_dir.h"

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
  // For example, for 0x563412, the low byte 0x12 is red, the next byte 0x34 is green and the third
  // byte 0x56 is blue.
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
  // A count of 2 splits the file into two halves of equal width: the left half is enabled and the
  // right half is disabled.
  const GlyphPictures pictures = glyphImages(QStringLiteral("retry.xpm"), 2);
  const QImage enabled = pictures.enabled.toImage();
  const QImage disabled = pictures.disabled.toImage();
  ASSERT_EQ(enabled.size(), QSize(whole.width() / 2, whole.height()));
  EXPECT_EQ(disabled.size(), enabled.size());
  // The lower-left pixel gives the transparent colour; the two halves differ.
  EXPECT_EQ(enabled.pixelColor(0, enabled.height() - 1).alpha(), 0);
  EXPECT_NE(enabled, disabled);
  const QImage right = whole.copy(whole.width() / 2, 0, whole.width() / 2, whole.height());
  bool sameAsRight = true;
  for (int y = 0; y < right.height(); ++y) {
    for (int x = 0; x < right.width(); ++x) {
      // Only opaque pixels are compared, since pixels of the corner colour became transparent.
      if (disabled.pixelColor(x, y).alpha() != 0 &&
          disabled.pixelColor(x, y).rgb() != right.pixelColor(x, y).rgb()) {
        sameAsRight = false;
      }
    }
  }
  EXPECT_TRUE(sameAsRight);
}

TEST(GlyphTest, MissingFileOrNoImageGivesNoPicture) {
  EXPECT_TRUE(glyphImages(QStringLiteral("nicht_da.xpm"), 2).enabled.isNull());
  // A count of 0 gives a null picture even for a file that exists.
  EXPECT_TRUE(glyphImages(QStringLiteral("retry.xpm"), 0).enabled.isNull());
}

TEST(GlyphTest, ASingleImageServesBothStates) {
  const GlyphPictures pictures = glyphImages(QStringLiteral("swap.xpm"), 1);
  ASSERT_FALSE(pictures.enabled.isNull());
  // With one image, the disabled state reuses the enabled picture unchanged.
  EXPECT_EQ(pictures.enabled.toImage(), pictures.disabled.toImage());
}

TEST(XpmTest, EveryDrawnPictureReadsAsTheToolkitsFileLoaderReadsIt) {
  QStringList files{QStringLiteral("/tintaro.xpm")};
  for (const char* glyph : {"abort", "help", "retry", "save_picture", "save_script", "swap"}) {
    files << QStringLiteral("/glyphs/%1.xpm").arg(QLatin1String(glyph));
  }
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    const QImage expected(dataFolder() + file);
    ASSERT_FALSE(expected.isNull());
    // QImage equality compares size, format and pixels, so readXpm must match the toolkit's loader
    // exactly.
    EXPECT_EQ(readXpm(dataFolder() + file), expected);
  }
}

TEST(XpmTest, ATruncatedOrUnsoundFileGivesNoPicture) {
  test::TempDir dir;
  struct Case {
    const char* name;
    const char* text;
  };
  // Each header reads width, height, colour count and characters per pixel. For example, "2 3 1 1"
  // promises three rows, but only two follow.
  const Case cases[] = {
      {"sound", "\"2 2 1 1\",\". c #808000\",\"..\",\"..\""},
      {"fewer rows than the header says", "\"2 3 1 1\",\". c #808000\",\"..\",\"..\""},
      {"fewer colours than the header says", "\"2 1 2 1\",\". c #808000\",\"..\""},
      {"a row shorter than the width", "\"3 2 1 1\",\". c #808000\",\"...\",\"..\""},
      {"a header that is no header", "\"zwei 2 1 1\",\". c #808000\",\"..\",\"..\""},
      {"an unclosed string", "\"2 1 1 1\",\". c #808000\",\".."},
      {"no strings at all", "/* XPM */"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("bild.xpm");
    test::writeFile(path,
                    std::string("/* XPM */\nstatic const char* bild[] = {\n") + c.text + "};\n");
    const QImage image = readXpm(QString::fromStdString(path));
    // Only the sound file may give a picture.
    EXPECT_EQ(image.isNull(), std::string(c.name) != "sound");
  }
  EXPECT_TRUE(readXpm(QString::fromStdString(dir.file("nicht_da.xpm"))).isNull());
}

}  // namespace
}  // namespace tintaro::qt
