/*
 * Checks SmoothPicture, which turns a GradientSampler into rows of three-byte RGB pixels running
 * across (horizontal) or down (vertical), with an optional ordered dither. Undithered rows are
 * held to independently computed reference columns and to each other across the two orientations;
 * row keys are held to the pixels they stand for; and the dither is checked through its threshold
 * tile, its one-level bound, its tile averages, and its handling of greys and flat colours.
 */
#include "output/smooth_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gradient/gradient_table.h"
#include "support/case_name.h"

namespace tintaro {
namespace {

// Stops are written in percent and stored as a fraction of the length, so at("FF0000", 50) lies at
// 0.5.
PlacedStop at(const char* code, double percent) {
  return {tableColor(code), percent / 100.0};
}

// Prints a pixel's three bytes as a six-digit upper-case hex code, e.g. 127, 0, 128 as 7F0080, so
// failures show the same form as the expected codes.
std::string codeAt(const std::uint8_t* pixel) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string code;
  for (int i = 0; i < 3; ++i) {
    code += kDigits[pixel[i] >> 4];
    code += kDigits[pixel[i] & 15];
  }
  return code;
}

struct ReferenceCase {
  std::string name;
  BlendSpace space;
  std::vector<PlacedStop> stops;
  int width;
  std::vector<std::pair<int, const char*>> columns;  // column and its reference colour
};

class SmoothReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

// The expected columns come from `tests/gradient/reference_gradients.py --smooth`, an
// implementation of its own (see there); one level per channel allows for its other route.
TEST_P(SmoothReferenceTest, ColumnsWithinOneLevelOfTheReference) {
  // Two rows high and undithered, so row 0 holds each column's plain colour; each channel may
  // differ from the reference by at most one level.
  const ReferenceCase& c = GetParam();
  const GradientSampler gradient(c.stops, c.space);
  SmoothPicture picture(gradient, Orientation::Horizontal, c.width, 2, false);
  const std::uint8_t* row = picture.row(0);
  for (const auto& [x, code] : c.columns) {
    const Rgb want = tableColor(code);
    const std::uint8_t* got = row + 3 * x;
    // The uint8_t bytes promote to int before the subtraction, so the difference can go negative
    // and abs measures it.
    EXPECT_LE(std::abs(got[0] - want.red), 1) << "column " << x << ": " << codeAt(got);
    EXPECT_LE(std::abs(got[1] - want.green), 1) << "column " << x << ": " << codeAt(got);
    EXPECT_LE(std::abs(got[2] - want.blue), 1) << "column " << x << ": " << codeAt(got);
  }
}

// A vertical picture is the horizontal one turned: row y has column y's colour.
TEST_P(SmoothReferenceTest, VerticalRowsAreTheHorizontalColumns) {
  const ReferenceCase& c = GetParam();
  const GradientSampler gradient(c.stops, c.space);
  SmoothPicture horizontal(gradient, Orientation::Horizontal, c.width, 1, false);
  // The column colours are copied out of a one-row horizontal picture, then row y of a vertical
  // picture five pixels wide and c.width rows high must repeat column y in every pixel.
  const std::vector<std::uint8_t> columns(horizontal.row(0), horizontal.row(0) + 3 * c.width);
  SmoothPicture vertical(gradient, Orientation::Vertical, 5, c.width, false);
  for (int y = 0; y < c.width; ++y) {
    const std::uint8_t* row = vertical.row(y);
    for (int x = 0; x < 5; ++x) {
      // ASSERT ends the case at the first differing pixel, rather than reporting every pixel of up
      // to 9999 rows.
      ASSERT_EQ(codeAt(row + 3 * x), codeAt(columns.data() + 3 * y)) << "row " << y;
    }
  }
}

// Pixels are sampled at their centres, (x + 0.5) / width: in SrgbRedToBlue column 959 lies at
// 0.49974, so red is about 127.6 and rounds to 80, while column 960 is just past the middle at 7F.
// In the hard-edge case column 499 (0.4995) is still red and 500 (0.5005) already green. Where
// stops share 0 or 100, the first or the second colour never shows.
INSTANTIATE_TEST_SUITE_P(
    Independent, SmoothReferenceTest,
    ::testing::Values(ReferenceCase{"SrgbRedToBlue",
                                    BlendSpace::Srgb,
                                    {at("FF0000", 0), at("0000FF", 100)},
                                    1920,
                                    {{0, "FF0000"},
                                     {1, "FF0000"},
                                     {640, "AA0055"},
                                     {959, "80007F"},
                                     {960, "7F0080"},
                                     {1280, "5500AA"},
                                     {1918, "0000FF"},
                                     {1919, "0000FF"}}},
                      ReferenceCase{"OklabRedToBlue",
                                    BlendSpace::Oklab,
                                    {at("FF0000", 0), at("0000FF", 100)},
                                    800,
                                    {{0, "FF0101"},
                                     {1, "FF0203"},
                                     {266, "B34F80"},
                                     {399, "8D53A2"},
                                     {400, "8C53A2"},
                                     {533, "654EC2"},
                                     {798, "0102FF"},
                                     {799, "0001FF"}}},
                      ReferenceCase{"OklchRedToBlue",
                                    BlendSpace::Oklch,
                                    {at("FF0000", 0), at("0000FF", 100)},
                                    3,
                                    {{0, "F30060"}, {1, "BA00C2"}, {2, "6100FD"}}},
                      ReferenceCase{"SubtleRampWide",
                                    BlendSpace::Srgb,
                                    {at("0F172A", 0), at("1E293B", 100)},
                                    9999,
                                    {{0, "0F172A"},
                                     {1, "0F172A"},
                                     {3333, "141D30"},
                                     {4998, "162032"},
                                     {4999, "172033"},
                                     {6666, "192335"},
                                     {9997, "1E293B"},
                                     {9998, "1E293B"}}},
                      ReferenceCase{"OklchStopAtZeroHidesFirst",
                                    BlendSpace::Oklch,
                                    {at("FF0000", 0), at("00FF00", 0), at("0000FF", 100)},
                                    256,
                                    {{0, "00FF07"},
                                     {1, "00FF13"},
                                     {85, "00DBB9"},
                                     {127, "00BCE3"},
                                     {128, "00BBE4"},
                                     {170, "0092FF"},
                                     {254, "0009FF"},
                                     {255, "0003FF"}}},
                      ReferenceCase{"OklabStopAtHundredHidesSecond",
                                    BlendSpace::Oklab,
                                    {at("FF0000", 0), at("00FF00", 100), at("0000FF", 100)},
                                    256,
                                    {{0, "FF0400"},
                                     {1, "FF0C00"},
                                     {85, "E58700"},
                                     {127, "D0A800"},
                                     {128, "D0A900"},
                                     {170, "B4C700"},
                                     {254, "18FE00"},
                                     {255, "0AFF00"}}},
                      ReferenceCase{
                          "SrgbHardEdgeAt50",
                          BlendSpace::Srgb,
                          {at("000000", 0), at("FF0000", 50), at("00FF00", 50), at("FFFFFF", 100)},
                          1000,
                          {{0, "000000"},
                           {1, "010000"},
                           {333, "AA0000"},
                           {499, "FF0000"},
                           {500, "00FF00"},
                           {666, "55FF55"},
                           {998, "FEFFFE"},
                           {999, "FFFFFF"}}},
                      ReferenceCase{"OklchOffWhiteStop",
                                    BlendSpace::Oklch,
                                    {at("0000FF", 0), at("FFFFF0", 40), at("FF8000", 100)},
                                    1920,
                                    {{0, "0002FF"},
                                     {1, "0005FF"},
                                     {640, "CFEABC"},
                                     {959, "F7F0CC"},
                                     {960, "F7F0CC"},
                                     {1280, "F5D28F"},
                                     {1918, "FF8001"},
                                     {1919, "FF8000"}}}),
    test::CaseName());

// dithered selects the ordered dither; name only labels the case.
struct Shape {
  std::string name;
  Orientation orientation;
  bool dithered;
};

class SmoothPictureShapeTest : public ::testing::TestWithParam<Shape> {};

// Encoders skip a row whose key repeats the one above, so a key may only repeat for the same
// pixels; and it must repeat where it can, or a horizontal picture costs every row again.
TEST_P(SmoothPictureShapeTest, RowsWithOneKeyHaveTheSamePixels) {
  const Shape& shape = GetParam();
  const GradientSampler gradient({at("FFFFF0", 0), at("0000FF", 100)}, BlendSpace::Oklch);
  SmoothPicture picture(gradient, shape.orientation, 37, 300, shape.dithered);
  // Keeps every earlier row with its key, so a row is compared with all earlier rows of the same
  // key, not just the one above.
  std::vector<std::pair<int, std::vector<std::uint8_t>>> seen;
  std::set<int> keys;
  for (int y = 0; y < picture.height(); ++y) {
    const int key = picture.rowKey(y);
    keys.insert(key);
    const std::uint8_t* row = picture.row(y);
    // The pixels are copied because row() returns a pointer into the picture, and each row is kept
    // for the comparisons that follow.
    std::vector<std::uint8_t> pixels(row, row + 3 * picture.width());
    for (const auto& [otherKey, other] : seen) {
      if (otherKey == key) {
        ASSERT_EQ(pixels, other) << "row " << y << ", key " << key;
      }
    }
    seen.emplace_back(key, std::move(pixels));
  }
  // A horizontal gradient changes only along x: undithered, all 300 rows share one key, and
  // dithered they cycle through the eight rows of the dither tile. Vertical pictures get no count
  // check, only the same-pixels rule.
  const std::size_t expectedKeys =
      shape.orientation == Orientation::Horizontal ? (shape.dithered ? 8 : 1) : 0;
  if (expectedKeys > 0) {
    EXPECT_EQ(keys.size(), expectedKeys);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SmoothPictureShapeTest,
                         ::testing::Values(Shape{"Horizontal", Orientation::Horizontal, false},
                                           Shape{"Vertical", Orientation::Vertical, false},
                                           Shape{"HorizontalDithered", Orientation::Horizontal,
                                                 true},
                                           Shape{"VerticalDithered", Orientation::Vertical, true}),
                         test::CaseName());

// The thresholds form an 8 × 8 tile of 64 distinct levels, 1/64 apart and offset by half a step,
// so the lowest is 0.5/64 and the highest 63.5/64, never 0 or 1.
TEST(DitherThresholdTest, EachOfSixtyFourLevelsOncePerTile) {
  std::set<double> thresholds;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const double threshold = SmoothPicture::ditherThreshold(x, y);
      thresholds.insert(threshold);
      // A shift of 8 across and 16 down lands on the same place in the tile, so the pattern
      // repeats every 8 pixels both ways.
      EXPECT_EQ(SmoothPicture::ditherThreshold(x + 8, y + 16), threshold);
    }
  }
  ASSERT_EQ(thresholds.size(), 64u);
  EXPECT_DOUBLE_EQ(*thresholds.begin(), 0.5 / 64);
  EXPECT_DOUBLE_EQ(*thresholds.rbegin(), 63.5 / 64);
  // Bayer's order spreads neighbours apart: each 2 x 2 corner of the tile holds one threshold
  // from each quarter of the range.
  for (int y = 0; y < 8; y += 2) {
    for (int x = 0; x < 8; x += 2) {
      std::set<int> quarters;
      for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        // Multiplying by 4 and truncating gives the quarter 0 to 3; e.g. 40.5/64 × 4 ≈ 2.53 falls
        // in quarter 2.
        quarters.insert(static_cast<int>(SmoothPicture::ditherThreshold(x + dx, y + dy) * 4));
      }
      EXPECT_EQ(quarters.size(), 4u) << "block at " << x << ", " << y;
    }
  }
}

struct DitherCase {
  std::string name;
  BlendSpace space;
  std::vector<PlacedStop> stops;
};

class DitherTest : public ::testing::TestWithParam<DitherCase> {};

// Each pixel is the level below its exact value or the one above, in either orientation.
TEST_P(DitherTest, EveryPixelWithinOneLevelOfTheExactColour) {
  // Each pixel is compared with the exact, unrounded levels at its centre along the gradient's
  // axis; a difference under 1.0 means the dither only picks between the two 8-bit levels around
  // that value.
  const DitherCase& c = GetParam();
  const GradientSampler gradient(c.stops, c.space);
  constexpr int kLength = 301;
  for (const Orientation orientation : {Orientation::Horizontal, Orientation::Vertical}) {
    const bool horizontal = orientation == Orientation::Horizontal;
    // 301 pixels along the gradient and 16 across, which is two full dither tiles.
    SmoothPicture picture(gradient, orientation, horizontal ? kLength : 16,
                          horizontal ? 16 : kLength, true);
    for (int y = 0; y < picture.height(); ++y) {
      const std::uint8_t* row = picture.row(y);
      for (int x = 0; x < picture.width(); ++x) {
        // The exact value depends only on the position along the axis, so every pixel across
        // shares it and only the dither threshold differs.
        const RgbLevels exact = gradient.levelsAt(((horizontal ? x : y) + 0.5) / kLength);
        const std::uint8_t* pixel = row + 3 * x;
        ASSERT_LT(std::abs(pixel[0] - exact.red), 1.0) << x << ", " << y;
        ASSERT_LT(std::abs(pixel[1] - exact.green), 1.0) << x << ", " << y;
        ASSERT_LT(std::abs(pixel[2] - exact.blue), 1.0) << x << ", " << y;
      }
    }
  }
}

// OklchWithStops repeats FFFFF0 at 40, a stretch of zero length inside the ramp; the near-black
// ramp spans only 27 levels, 1B down to 00.
INSTANTIATE_TEST_SUITE_P(
    Gradients, DitherTest,
    ::testing::Values(
        DitherCase{"SrgbRedToBlue", BlendSpace::Srgb, {at("FF0000", 0), at("0000FF", 100)}},
        DitherCase{"OklabRedToBlue", BlendSpace::Oklab, {at("FF0000", 0), at("0000FF", 100)}},
        DitherCase{"OklchWithStops",
                   BlendSpace::Oklch,
                   {at("0000FF", 0), at("FFFFF0", 40), at("FFFFF0", 40), at("FF8000", 100)}},
        DitherCase{"OklabNearBlackRamp", BlendSpace::Oklab, {at("1B1B1B", 0), at("000000", 100)}}),
    test::CaseName());

// The point of the dither: averaged over a tile, the picture has the ramp's exact value, not
// the staircase of 8-bit levels.
TEST(DitherTest, TileMeansFollowASlowRamp) {
  const GradientSampler gradient({at("1B1B1B", 0), at("000000", 100)}, BlendSpace::Srgb);
  // 27 levels over 4000 columns is about 148 columns per level, so without dither each 8-column
  // block would sit on one flat step of the staircase.
  constexpr int kWidth = 4000;
  SmoothPicture picture(gradient, Orientation::Horizontal, kWidth, 8, true);
  std::vector<double> sums(kWidth / 8);
  for (int y = 0; y < 8; ++y) {
    const std::uint8_t* row = picture.row(y);
    for (int x = 0; x < kWidth; ++x) {
      // Sums the green channel of each 8 × 8 block, 64 pixels to a sum.
      sums[static_cast<std::size_t>(x / 8)] += row[3 * x + 1];
    }
  }
  double worst = 0;
  for (std::size_t block = 0; block < sums.size(); ++block) {
    double exact = 0;
    for (int x = static_cast<int>(block) * 8; x < static_cast<int>(block) * 8 + 8; ++x) {
      // In a horizontal picture every row shares a column's exact value, so the block's exact mean
      // is the mean of its 8 column centres; this is why sums divide by 64 but exact by 8.
      exact += gradient.levelsAt((x + 0.5) / kWidth).green;
    }
    worst = std::max(worst, std::abs(sums[block] / 64 - exact / 8));
  }
  // Rounding each pixel to its nearest level could leave a block mean up to half a level off; the
  // dither must stay within 0.15.
  EXPECT_LE(worst, 0.15);
}

// Every pixel of each grey ramp must keep red, green and blue equal in all three blend spaces; one
// channel dithered up while another stayed down would tint the grey.
TEST(DitherTest, GreysStayGrey) {
  for (const BlendSpace space : {BlendSpace::Srgb, BlendSpace::Oklab, BlendSpace::Oklch}) {
    for (const auto& [from, to] : {std::pair{"000000", "FFFFFF"}, std::pair{"1B1B1B", "000000"},
                                   std::pair{"808080", "C0C0C0"}}) {
      const GradientSampler gradient({at(from, 0), at(to, 100)}, space);
      SmoothPicture picture(gradient, Orientation::Horizontal, 1000, 8, true);
      for (int y = 0; y < 8; ++y) {
        const std::uint8_t* row = picture.row(y);
        for (int x = 0; x < 1000; ++x) {
          const std::uint8_t* pixel = row + 3 * x;
          ASSERT_TRUE(pixel[0] == pixel[1] && pixel[1] == pixel[2])
              << from << " to " << to << ", space " << static_cast<int>(space) << ", pixel " << x
              << ", " << y << ": " << codeAt(pixel);
        }
      }
    }
  }
}

// A gradient of one colour, the extremes 000000 and FFFFFF included, must come out as exactly that
// code in every pixel: the dither may not move a level that is already exact.
TEST(DitherTest, OneColourStaysThatColour) {
  for (const BlendSpace space : {BlendSpace::Srgb, BlendSpace::Oklab, BlendSpace::Oklch}) {
    for (const char* code : {"3366CC", "FFFFF0", "000000", "FFFFFF", "010203"}) {
      const GradientSampler gradient({at(code, 0), at(code, 100)}, space);
      SmoothPicture picture(gradient, Orientation::Horizontal, 64, 8, true);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 64; ++x) {
          ASSERT_EQ(codeAt(picture.row(y) + 3 * x), code)
              << "space " << static_cast<int>(space) << ", pixel " << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tintaro
