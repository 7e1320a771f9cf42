/*
 * Calls drawGradientStrips with a table from buildGradientTable and reads back the two bitmaps: a
 * horizontal strip in Image1 (256 by 25) and a vertical strip in Image4 (25 by 256). Table entry j
 * fills column j of one strip and row j of the other. The helpers check that a column or row is a
 * single colour before returning it, so each test compares one value per index. The cases cover a
 * full draw, short codes, a failure on either code, a redraw over an earlier picture, and the
 * repaint sequence while drawing.
 */
#include "ui/gradient_strips.h"

#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "support/form_fixture.h"

namespace tintaro {
namespace {

class GradientStripsTest : public ::testing::Test {
 protected:
  void draw(const char* first, const char* second) {
    drawGradientStrips(buildGradientTable(first, second), first, strips);
  }
  TColor horizontalColumn(int x) {
    const RgbBitmap& bitmap = *form.calc.Image1.picture();
    // Row 0 is the reference, so the loop starts at 1. A mismatch is recorded, but the colour is
    // still returned so the caller's own check also runs.
    for (int y = 1; y < bitmap.height(); ++y) {
      EXPECT_EQ(bitmap.pixel(x, y), bitmap.pixel(x, 0)) << "column " << x << " row " << y;
    }
    return bitmap.pixel(x, 0);
  }
  TColor verticalRow(int y) {
    const RgbBitmap& bitmap = *form.calc.Image4.picture();
    for (int x = 1; x < bitmap.width(); ++x) {
      EXPECT_EQ(bitmap.pixel(x, y), bitmap.pixel(0, y)) << "row " << y << " column " << x;
    }
    return bitmap.pixel(0, y);
  }

  test::FormFixture form;
  // The strips refer to the fixture's images, so the fixture must be declared before this member.
  GradientStrips strips{form.calc.Image1, form.calc.Image4, form.calc.Image2};
};

TEST_F(GradientStripsTest, EachIndexOwnsOneColumnAndOneRow) {
  draw("FF0000", "0000FF");
  const GradientTable table = buildGradientTable("FF0000", "0000FF");
  for (int j = 0; j < kGradientSize; ++j) {
    const TColor expected = html2Color(table.entry(j));
    ASSERT_EQ(horizontalColumn(j), expected) << "column " << j;
    ASSERT_EQ(verticalRow(j), expected) << "row " << j;
  }
  // Entry 0 is the first code and entry 255 the second. TColor keeps red in the low byte, so
  // FF0000 reads as 0x0000FF.
  EXPECT_EQ(horizontalColumn(0), 0x0000FFu);
  EXPECT_EQ(horizontalColumn(128), html2Color("7F0080"));
  EXPECT_EQ(horizontalColumn(255), 0xFF0000u);
  EXPECT_EQ(form.calc.Image1.picture()->width(), 256);
  EXPECT_EQ(form.calc.Image1.picture()->height(), 25);
  EXPECT_EQ(form.calc.Image4.picture()->width(), 25);
  EXPECT_EQ(form.calc.Image4.picture()->height(), 256);
  EXPECT_FALSE(form.calc.Image2.hasPicture());
}

TEST_F(GradientStripsTest, BlackFillsCoverTheWholeStrip) {
  draw("000000", "000000");
  for (int j = 0; j < kGradientSize; ++j) {
    ASSERT_EQ(horizontalColumn(j), clBlack);
    ASSERT_EQ(verticalRow(j), clBlack);
  }
}

// The ends convert with zeros filled in on the left; the inner colours follow the table.
TEST_F(GradientStripsTest, ShortCodesConvertDifferentlyAtTheEnds) {
  draw("FFF", "000000");
  EXPECT_EQ(horizontalColumn(0), html2Color("000FFF"));
  EXPECT_EQ(horizontalColumn(1), html2Color("FE0F00"));
  draw("000000", "F");
  EXPECT_EQ(horizontalColumn(255), html2Color("00000F"));
  EXPECT_EQ(horizontalColumn(254), html2Color("0F0000"));
}

TEST_F(GradientStripsTest, BadSecondCodeLeavesColumn255InColour254) {
  try {
    // Conversion fails at column 255 after columns 0 to 254 are drawn. Each step fills the rest of
    // the strip with its own colour, so column 255 and row 255 are left in colour 254.
    draw("FF0000", "GG0000");
    FAIL() << "no error";
  } catch (const ConvertError& error) {
    EXPECT_STREQ(error.what(), "'$000000GG' ist kein gültiger Integerwert");
  }
  const TColor colour254 = html2Color(buildGradientTable("FF0000", "GG0000").entry(254));
  EXPECT_EQ(horizontalColumn(254), colour254);
  EXPECT_EQ(horizontalColumn(255), colour254);
  EXPECT_EQ(verticalRow(255), colour254);
  EXPECT_EQ(horizontalColumn(0), 0x0000FFu);
  EXPECT_FALSE(form.calc.Image2.hasPicture());
}

TEST_F(GradientStripsTest, BadFirstCodeTouchesNothing) {
  draw("FF0000", "0000FF");
  // The first code fails before any pixel changes, so the earlier picture stays as it was.
  EXPECT_THROW(draw("GG0000", "00FF00"), ConvertError);
  EXPECT_EQ(horizontalColumn(0), 0x0000FFu);
  EXPECT_EQ(verticalRow(255), 0xFF0000u);
}

TEST_F(GradientStripsTest, SecondRunReplacesEveryColumnAndRow) {
  draw("FF0000", "0000FF");
  draw("00FF00", "FFFFFF");
  const GradientTable table = buildGradientTable("00FF00", "FFFFFF");
  for (int j = 0; j < kGradientSize; ++j) {
    ASSERT_EQ(horizontalColumn(j), html2Color(table.entry(j)));
    ASSERT_EQ(verticalRow(j), html2Color(table.entry(j)));
  }
}

// While drawing, the preview shows colours 0..j and colour j in the rest of the strip.
TEST_F(GradientStripsTest, PreviewRepaintsAfterEveryColumn) {
  int repaints = 0;
  bool consistent = true;
  // The callback samples the bottom-right pixel, which lies in the undrawn rest of the strip while
  // drawing is under way, and compares it with the top of column j.
  form.calc.Image1.setViewUpdate([&] {
    const RgbBitmap* bitmap = form.calc.Image1.picture();
    // The picture may not exist yet, and the first two notifications are skipped. The third is
    // compared with column 0, the fourth with column 1, and so on.
    if (bitmap != nullptr && repaints >= 2) {
      const int j = repaints - 2;
      consistent = consistent && bitmap->pixel(255, 24) == bitmap->pixel(j, 0);
    }
    ++repaints;
  });
  draw("FF0000", "0000FF");
  EXPECT_GE(repaints, 257);
  EXPECT_TRUE(consistent);
}

}  // namespace
}  // namespace tintaro
