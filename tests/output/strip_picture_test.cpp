#include "output/strip_picture.h"

#include <gtest/gtest.h>

#include <set>

namespace tintaro {
namespace {

// A horizontal strip whose column x has the colour x in red and the row number in green, so
// every sampled pixel tells where it came from.
RgbBitmap markedHorizontalStrip() {
  RgbBitmap strip(256, 25);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 256; ++x) {
      strip.setPixel(x, y, rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0));
    }
  }
  return strip;
}

RgbBitmap markedVerticalStrip() {
  RgbBitmap strip(25, 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 25; ++x) {
      strip.setPixel(x, y, rgb(static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x), 0));
    }
  }
  return strip;
}

int redAt(StripPicture& picture, int x, int y) {
  return picture.row(y)[3 * x];
}
int greenAt(StripPicture& picture, int x, int y) {
  return picture.row(y)[3 * x + 1];
}

TEST(StripPictureTest, SamplesEachPixelAtItsCentre) {
  EXPECT_EQ(StripPicture::sourceIndex(0, 256, 256), 0);
  EXPECT_EQ(StripPicture::sourceIndex(255, 256, 256), 255);
  EXPECT_EQ(StripPicture::sourceIndex(0, 512, 256), 0);
  EXPECT_EQ(StripPicture::sourceIndex(1, 512, 256), 0);
  EXPECT_EQ(StripPicture::sourceIndex(2, 512, 256), 1);
  EXPECT_EQ(StripPicture::sourceIndex(219, 220, 256), 255);
  EXPECT_EQ(StripPicture::sourceIndex(0, 3, 256), 42);
  EXPECT_EQ(StripPicture::sourceIndex(9998, 9999, 256), 255);
  EXPECT_EQ(StripPicture::sourceIndex(0, 1, 10), 5);
}

// Mirroring the source mirrors the picture, whatever the size, except where a pixel's centre
// falls exactly on the boundary of two source columns (the middle pixel of an odd width, for
// one): such a pixel takes the column to its right.
TEST(StripPictureTest, SamplingIsSymmetricAwayFromExactBoundaries) {
  for (const int size : {3, 6, 7, 220, 255, 257, 1000, 9999}) {
    for (int i = 0; i < size; ++i) {
      const bool onBoundary = (2 * i + 1) * 256 % (2 * size) == 0;
      const int mirrored = 255 - StripPicture::sourceIndex(size - 1 - i, size, 256);
      ASSERT_EQ(StripPicture::sourceIndex(i, size, 256), onBoundary ? mirrored + 1 : mirrored)
          << size << " at " << i;
    }
  }
}

TEST(StripPictureTest, HorizontalPictureStretchesColumnsFromTheTopTenRows) {
  const RgbBitmap strip = markedHorizontalStrip();
  StripPicture oneToOne(strip, Orientation::Horizontal, 256, 3);
  for (int x = 0; x < 256; ++x) {
    ASSERT_EQ(redAt(oneToOne, x, 1), x);
  }
  StripPicture doubled(strip, Orientation::Horizontal, 512, 20);
  for (int x = 0; x < 512; ++x) {
    ASSERT_EQ(redAt(doubled, x, 0), x / 2);
  }
  std::set<int> rows;
  for (int y = 0; y < 20; ++y) {
    rows.insert(greenAt(doubled, 0, y));
    EXPECT_EQ(doubled.rowKey(y), greenAt(doubled, 0, y));
  }
  EXPECT_EQ(rows, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(StripPictureTest, VerticalPictureStretchesRowsFromTheLeftTenColumns) {
  const RgbBitmap strip = markedVerticalStrip();
  StripPicture picture(strip, Orientation::Vertical, 40, 256);
  for (int y = 0; y < 256; ++y) {
    ASSERT_EQ(redAt(picture, 0, y), y);
    ASSERT_EQ(redAt(picture, 39, y), y);
    ASSERT_EQ(picture.rowKey(y), y);
  }
  EXPECT_EQ(greenAt(picture, 0, 0), 0);
  EXPECT_EQ(greenAt(picture, 39, 0), 9);
  StripPicture tall(strip, Orientation::Vertical, 3, 9999);
  EXPECT_EQ(redAt(tall, 0, 0), 0);
  EXPECT_EQ(redAt(tall, 0, 9998), 255);
  EXPECT_EQ(redAt(tall, 0, 39), 1);
}

}  // namespace
}  // namespace tintaro
