/*
 * Checks RgbBitmap, an image stored row by row with three bytes per pixel in red, green, blue
 * order and white when new. fillRect takes half-open bounds clipped to the bitmap. draw copies a
 * source at an offset and drops whatever falls outside the target. Each test compares every pixel
 * against the expected result, so an off-by-one shows.
 */
#include "platform/base/rgb_bitmap.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tintaro {
namespace {

// Differs from white, so each filled pixel can be told from an untouched one.
constexpr TColor kFill = rgb(0x12, 0x34, 0x56);

// A source whose every pixel differs, so a copy from the wrong place shows.
RgbBitmap numbered(int width, int height) {
  RgbBitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red holds x and green y, so a pixel copied from the wrong place shows wrong coordinates.
      bitmap.setPixel(x, y, rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0x80));
    }
  }
  return bitmap;
}

TEST(RgbBitmapTest, NewBitmapIsWhite) {
  const RgbBitmap bitmap(5, 3);
  EXPECT_EQ(bitmap.width(), 5);
  EXPECT_EQ(bitmap.height(), 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      ASSERT_EQ(bitmap.pixel(x, y), clWhite) << x << "," << y;
    }
    // A row of five pixels spans 5 × 3 = 15 bytes, all 0xFF.
    for (int i = 0; i < 15; ++i) {
      ASSERT_EQ(bitmap.row(y)[i], 0xFF);
    }
  }
}

TEST(RgbBitmapTest, NegativeSizeBecomesEmpty) {
  const RgbBitmap bitmap(-4, -1);
  EXPECT_EQ(bitmap.width(), 0);
  EXPECT_EQ(bitmap.height(), 0);
}

TEST(RgbBitmapTest, RowHoldsRedGreenBlueInThatOrder) {
  RgbBitmap bitmap(3, 2);
  bitmap.setPixel(1, 1, rgb(0x11, 0x22, 0x33));
  EXPECT_EQ(bitmap.pixel(1, 1), rgb(0x11, 0x22, 0x33));
  const std::uint8_t* row = bitmap.row(1);
  EXPECT_EQ(row[3], 0x11);
  EXPECT_EQ(row[4], 0x22);
  EXPECT_EQ(row[5], 0x33);
  // Bytes 2 and 6 are the neighbouring pixels' blue and red, which setPixel must leave alone.
  EXPECT_EQ(row[2], 0xFF);
  EXPECT_EQ(row[6], 0xFF);
  EXPECT_EQ(bitmap.pixel(1, 0), clWhite);
}

struct RectCase {
  const char* name;
  int left, top, right, bottom;
};

class FillRectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(FillRectTest, FillsExactlyTheClippedRectangle) {
  const auto& c = GetParam();
  RgbBitmap bitmap(6, 4);
  bitmap.fillRect(c.left, c.top, c.right, c.bottom, kFill);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      // right and bottom are exclusive. For a reversed or zero-width rectangle no x or y meets
      // both bounds, so nothing is filled.
      const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
      ASSERT_EQ(bitmap.pixel(x, y), inside ? kFill : clWhite) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillRectTest,
    ::testing::Values(RectCase{"Inside", 1, 1, 4, 3}, RectCase{"Whole", 0, 0, 6, 4},
                      RectCase{"OnePixel", 5, 3, 6, 4}, RectCase{"OverTopLeft", -3, -2, 2, 1},
                      RectCase{"OverBottomRight", 4, 2, 50, 90},
                      RectCase{"OverEverySide", -10, -10, 10, 10},
                      RectCase{"LeftOfBitmap", -5, 0, 0, 4}, RectCase{"BelowBitmap", 0, 4, 6, 8},
                      RectCase{"EmptyWidth", 2, 1, 2, 3}, RectCase{"Reversed", 4, 3, 1, 1}),
    test::CaseName());

struct DrawCase {
  const char* name;
  int left, top;
};

class DrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawTest, CopiesSourceUnchangedAndCutsOffTheRest) {
  const auto& c = GetParam();
  const RgbBitmap source = numbered(3, 2);
  RgbBitmap target(5, 4);
  target.draw(c.left, c.top, source);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      // Target pixel (x, y) should come from source (x - left, y - top) when that lies inside the
      // 3 × 2 source.
      const int sx = x - c.left;
      const int sy = y - c.top;
      const bool covered = sx >= 0 && sx < 3 && sy >= 0 && sy < 2;
      ASSERT_EQ(target.pixel(x, y), covered ? source.pixel(sx, sy) : clWhite) << x << "," << y;
    }
  }
}

// The last four offsets place the source wholly outside the target, which must stay white.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawTest,
    ::testing::Values(DrawCase{"TopLeft", 0, 0}, DrawCase{"Inside", 1, 1},
                      DrawCase{"BottomRightCorner", 2, 2}, DrawCase{"OverRightEdge", 4, 1},
                      DrawCase{"OverBottomEdge", 1, 3}, DrawCase{"OverLeftEdge", -2, 0},
                      DrawCase{"OverTopEdge", 0, -1}, DrawCase{"OverTopLeftCorner", -1, -1},
                      DrawCase{"RightOfTarget", 5, 0}, DrawCase{"LeftOfTarget", -3, 0},
                      DrawCase{"AboveTarget", 0, -2}, DrawCase{"BelowTarget", 0, 4}),
    test::CaseName());

TEST(DrawLargeSourceTest, SourceLargerThanTargetIsCutOnEverySide) {
  const RgbBitmap source = numbered(10, 8);
  RgbBitmap target(4, 3);
  // With offset (-2, -3), target (0, 0) shows source (2, 3), and the source's other rows and
  // columns are cut off.
  target.draw(-2, -3, source);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      ASSERT_EQ(target.pixel(x, y), source.pixel(x + 2, y + 3)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace tintaro
