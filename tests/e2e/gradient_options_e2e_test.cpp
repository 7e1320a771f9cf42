#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gradient/color_codes.h"
#include "gradient/gradient_table.h"
#include "support/files.h"
#include "support/jpeg_reference.h"
#include "support/run_tintaro.h"
#include "support/temp_dir.h"
#include "support/usage_text.h"

namespace tintaro {
namespace {

TEST(GradientOptionsE2eTest, PictureTakesTheOptionsTable) {
  test::TempDir dir;
  const auto result = test::runTintaro(
      {"--in", "OKLAB", "--stop", "FFFFFF@30", "FF0000", "0000FF", "verlauf.jpg", "h", "800", "40"},
      {.folder = dir.path(), .withoutDisplay = true});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output + result.errors, "");
  const GradientTable table =
      buildGradientTable("FF0000", "0000FF", {BlendSpace::Oklab, {{{255, 255, 255}, 0.3}}});
  std::vector<std::uint32_t> colours;
  for (int j = 0; j < kGradientSize; ++j) {
    colours.push_back(html2Color(table.entry(j)));
  }
  EXPECT_EQ(test::readFile(dir.file("verlauf.jpg")),
            test::referenceJpeg(test::expectedGradientPicture(colours, true, 800, 40)));
}

TEST(GradientOptionsE2eTest, StylesheetJobSaysNothingAndExitsZero) {
  test::TempDir dir;
  const auto result = test::runTintaro({"--in", "oklab", "FF0000", "0000FF", "verlauf.css", "h"},
                                       {.folder = dir.path(), .withoutDisplay = true});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output + result.errors, "");
  const std::string css = test::readFile(dir.file("verlauf.css"));
  EXPECT_TRUE(css.starts_with(".verlauf {\n  background-color: #")) << css;
  EXPECT_TRUE(
      css.ends_with("  background-image: linear-gradient(to right in oklab, "
                    "#FF0000 0.1953125%, #0000FF 99.8046875%);\n}\n"))
      << css;
  EXPECT_EQ(dir.listing(), "verlauf.css");
}

// A wrong option is an answer on standard error: the argument, then the usage; no window is
// wanted, so the lack of a display is never mentioned.
TEST(GradientOptionsE2eTest, WrongOptionNamesItselfAndExitsTwo) {
  test::TempDir dir;
  const auto result =
      test::runTintaro({"--stop", "FF0000@101", "FF0000", "0000FF", "verlauf.css", "h"},
                       {.folder = dir.path(), .withoutDisplay = true});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors,
            "tintaro: Argument 2 'FF0000@101' ist kein Farbstopp: die Position ist eine Zahl von "
            "0 bis 100\n" +
                test::kCommandLineUsage + "\n");
  EXPECT_EQ(dir.listing(), "");
}

TEST(GradientOptionsE2eTest, OptionsWithoutAJobEndWithTheUsage) {
  test::TempDir dir;
  const auto result = test::runTintaro({"--in", "oklab", "FF0000", "0000FF", "verlauf.gif", "h"},
                                       {.folder = dir.path(), .withoutDisplay = true});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.errors,
            "Die angegebenen Parameter sind ungültig!\n\n" + test::kCommandLineUsage + "\n");
  EXPECT_EQ(dir.listing(), "");
}

}  // namespace
}  // namespace tintaro
