#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "gradient/color_codes.h"
#include "gradient/gradient_table.h"
#include "support/case_name.h"
#include "support/files.h"
#include "support/png_decode.h"
#include "support/run_tintaro.h"
#include "support/temp_dir.h"

namespace tintaro {
namespace {

using test::readFile;
using test::writeFile;

// The red, green and blue bytes of gradient colour j.
std::vector<std::uint8_t> gradientRgb(const char* first, const char* second) {
  const GradientTable table = buildGradientTable(first, second);
  std::vector<std::uint8_t> rgb;
  for (int j = 0; j < kGradientSize; ++j) {
    const std::uint32_t colour = html2Color(table.entry(j));
    rgb.insert(rgb.end(),
               {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                static_cast<std::uint8_t>(colour >> 16)});
  }
  return rgb;
}

// Gradient index that picture index `index` of `size` shows: each pixel samples at its centre.
int gradientIndex(int index, int size) {
  return static_cast<int>((2 * std::int64_t{index} + 1) * kGradientSize / (2 * std::int64_t{size}));
}

// Reads the file row by row with libpng and compares each row with the gradient it should
// show, so that even 9999 x 9999 needs no picture in memory. Returns the rows that differ.
int differingRows(const std::string& file, const char* first, const char* second, bool horizontal,
                  int width, int height) {
  const std::vector<std::uint8_t> colours = gradientRgb(first, second);
  std::vector<std::uint8_t> expected(static_cast<std::size_t>(width) * 3);
  for (int x = 0; x < width; ++x) {
    std::memcpy(&expected[3 * static_cast<std::size_t>(x)],
                &colours[3 * static_cast<std::size_t>(gradientIndex(x, width))], 3);
  }
  int differing = 0;
  const test::PngInfo info =
      test::readPngRows(readFile(file), [&](int y, const std::uint8_t* rgb, int) {
        if (!horizontal) {
          const std::uint8_t* colour =
              &colours[3 * static_cast<std::size_t>(gradientIndex(y, height))];
          for (int x = 0; x < width; ++x) {
            std::memcpy(&expected[3 * static_cast<std::size_t>(x)], colour, 3);
          }
        }
        differing += std::memcmp(rgb, expected.data(), expected.size()) != 0 ? 1 : 0;
      });
  EXPECT_TRUE(info.complete);
  EXPECT_EQ(info.width, width);
  EXPECT_EQ(info.height, height);
  EXPECT_TRUE(info.palette);
  return differing;
}

struct PictureCase {
  const char* name;
  std::vector<std::string> arguments;  // from the file name on
  const char* file;
  bool horizontal;
  int width;
  int height;
};

class PngJobTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PngJobTest, WritesTheGradientLosslessly) {
  const PictureCase& c = GetParam();
  test::TempDir dir;
  std::vector<std::string> arguments = {"FF0000", "0000FF"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  // Without a display: a job must never need the window.
  const auto result = test::runTintaro(arguments, {.folder = dir.path(), .withoutDisplay = true});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output + result.errors, "");
  EXPECT_EQ(dir.listing(), c.file);
  EXPECT_EQ(differingRows(dir.file(c.file), "FF0000", "0000FF", c.horizontal, c.width, c.height),
            0);
}

// Sizes as the image job takes them: defaults, exchange for vertical, clamping, and the
// largest picture in both orientations.
INSTANTIATE_TEST_SUITE_P(
    Cases, PngJobTest,
    ::testing::Values(
        PictureCase{"Defaults", {"bild.png", "h"}, "bild.png", true, 220, 1},
        PictureCase{"VerticalExchanges", {"BILD.PNG", "V"}, "BILD.PNG", false, 3, 220},
        PictureCase{"Clamped", {"b.png", "h", "2", "0"}, "b.png", true, 3, 1},
        PictureCase{"NotNumbers", {"b.png", "v", "breit", "hoch"}, "b.png", false, 3, 220},
        PictureCase{
            "PngInsideTheName", {"b.png.alt", "h", "300", "20"}, "b.png.alt", true, 300, 20},
        PictureCase{
            "LargestHorizontal", {"h.png", "h", "9999", "99999"}, "h.png", true, 9999, 9999},
        PictureCase{
            "LargestVertical", {"v.png", "v", "10000", "9999"}, "v.png", false, 9999, 9999}),
    test::CaseName());

// The stored sizes and orientation serve as they do for the image job; the settings stay.
TEST(PngJobSettingsTest, UsesTheStoredSizesAndLeavesThemAlone) {
  test::TempDir dir;
  const std::string stored =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Image]\r\n"
      "\"Orientation\"=\"vertical\"\r\n\"Width\"=\"40\"\r\n\"Height\"=\"300\"\r\n";
  writeFile(dir.file("Tintaro.reg"), stored);
  const auto result =
      test::runTintaro({"00FF00", "FF00FF", "bild.png", "v"},
                       {.folder = dir.path(),
                        .environment = {"TINTARO_SETTINGS=" + dir.file("Tintaro.reg")},
                        .withoutDisplay = true});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(differingRows(dir.file("bild.png"), "00FF00", "FF00FF", false, 40, 300), 0);
  EXPECT_EQ(readFile(dir.file("Tintaro.reg")), stored);
}

}  // namespace
}  // namespace tintaro
