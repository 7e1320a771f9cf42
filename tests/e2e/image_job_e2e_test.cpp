/*
 * Runs the program's picture job, without gradient options, and compares each written JPEG byte
 * for byte with a reference encoding of the expected gradient. A table of size arguments checks,
 * by decoding the file, which width and height the job clamps to or falls back on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gradient/color_codes.h"
#include "gradient/gradient_table.h"
#include "support/case_name.h"
#include "support/files.h"
#include "support/jpeg_reference.h"
#include "support/run_tintaro.h"
#include "support/temp_dir.h"

namespace tintaro {
namespace {

using test::readFile;

// Builds the default table for the two codes, converts its kGradientSize entries to packed
// colours, draws them at width x height and encodes them with the reference encoder. This lets
// whole files be compared.
std::string expectedJpeg(const char* first, const char* second, bool horizontal, int width,
                         int height) {
  const GradientTable table = buildGradientTable(first, second);
  std::vector<std::uint32_t> colours;
  for (int j = 0; j < kGradientSize; ++j) {
    colours.push_back(html2Color(table.entry(j)));
  }
  return test::referenceJpeg(test::expectedGradientPicture(colours, horizontal, width, height));
}

TEST(ImageJobTest, WritesLibjpegsOwnBytesForTheGradient) {
  test::TempDir dir;
  auto result = test::runTintaro({"FF0000", "0000FF", "verlauf.jpg", "v", "40", "1200"},
                                 {.folder = dir.path()});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output + result.errors, "");
  EXPECT_EQ(readFile(dir.file("verlauf.jpg")), expectedJpeg("FF0000", "0000FF", false, 40, 1200));

  // The same folder is reused. "h" without sizes gives 220 x 1, and the lower-case code "3366cc"
  // is accepted.
  result = test::runTintaro({"3366cc", "FFCC00", "bild.jpg", "h"}, {.folder = dir.path()});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(readFile(dir.file("bild.jpg")), expectedJpeg("3366cc", "FFCC00", true, 220, 1));
  EXPECT_EQ(dir.listing(), "bild.jpg verlauf.jpg");
}

// The picture job is tried first, so a name that also holds ".js" gets a picture.
TEST(ImageJobTest, ANameHoldingJsAndJpgGetsTheJpeg) {
  test::TempDir dir;
  const auto result =
      test::runTintaro({"FF0000", "0000FF", "a.js.jpg", "h"}, {.folder = dir.path()});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output + result.errors, "");
  EXPECT_EQ(readFile(dir.file("a.js.jpg")), expectedJpeg("FF0000", "0000FF", true, 220, 1));
  EXPECT_EQ(dir.listing(), "a.js.jpg");
}

// Each dimension is clamped on its own, width to 3..9999 and height to 1..9999: "2" "0" becomes 3
// x 1. Sizes that are not numbers fall back to the vertical default of 3 x 220.
struct SizeCase {
  const char* name;
  std::vector<std::string> sizeArguments;
  int width;
  int height;
};

class ImageJobSizeTest : public ::testing::TestWithParam<SizeCase> {};

// The upper-case "BILD.JPG" and "V" must still produce a vertical JPEG. Only its decoded size is
// checked, not its bytes.
TEST_P(ImageJobSizeTest, ClampsOrIgnoresTheSize) {
  test::TempDir dir;
  std::vector<std::string> arguments = {"FF0000", "0000FF", "BILD.JPG", "V"};
  arguments.insert(arguments.end(), GetParam().sizeArguments.begin(),
                   GetParam().sizeArguments.end());
  const auto result = test::runTintaro(arguments, {.folder = dir.path()});
  // ASSERT keeps the test from decoding a file that a failed run did not write, and it prints the
  // reason.
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const test::RgbPicture picture = test::decodeJpeg(readFile(dir.file("BILD.JPG")));
  EXPECT_EQ(picture.width, GetParam().width);
  EXPECT_EQ(picture.height, GetParam().height);
}

// Vertical without sizes exchanges the default 220 x 1 into 3 x 220.
INSTANTIATE_TEST_SUITE_P(Cases, ImageJobSizeTest,
                         ::testing::Values(SizeCase{"Given", {"300", "20"}, 300, 20},
                                           SizeCase{"Defaults", {}, 3, 220},
                                           SizeCase{"Smallest", {"3", "1"}, 3, 1},
                                           SizeCase{"BelowRange", {"2", "0"}, 3, 1},
                                           SizeCase{"Largest", {"9999", "2"}, 9999, 2},
                                           SizeCase{"AboveRange", {"10000", "99999"}, 9999, 9999},
                                           SizeCase{"NotNumbers", {"breit", "hoch"}, 3, 220}),
                         test::CaseName());

}  // namespace
}  // namespace tintaro
