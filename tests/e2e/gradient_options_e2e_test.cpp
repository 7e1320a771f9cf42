/*
 * Runs the tintaro program end to end without a display, using the gradient options --in (blend
 * space) and --stop (colour@position). A picture job must match, byte for byte, a reference JPEG
 * built from buildGradientTable with the same options. Each stylesheet is parsed into its
 * gradients, checked for the stops that were asked for, and sampled against GradientSampler's
 * continuous curve. A bad option, or options with no job, must exit 2 with the usage text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "gradient/color_codes.h"
#include "gradient/gradient_table.h"
#include "support/case_name.h"
#include "support/css_gradient.h"
#include "support/files.h"
#include "support/jpeg_reference.h"
#include "support/run_tintaro.h"
#include "support/temp_dir.h"
#include "support/usage_text.h"

namespace tintaro {
namespace {

// "FFFFFF@30" becomes the stop {255, 255, 255} at fraction 0.3. The expected file takes every one
// of the table's kGradientSize entries through html2Color, draws them horizontally at 800 x 40 and
// encodes them with the reference encoder.
TEST(GradientOptionsE2eTest, PictureTakesTheOptionsTable) {
  test::TempDir dir;
  const auto result = test::runTintaro(
      {"--in", "OKLAB", "--stop", "FFFFFF@30", "FF0000", "0000FF", "verlauf.jpg", "h", "800", "40"},
      {.folder = dir.path(), .withoutDisplay = true});
  EXPECT_EQ(result.exitCode, 0);
  // Joining both streams checks in one assertion that nothing at all was printed.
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

// The lower-case space name is accepted. With no stops, the background-image line holds only the
// two codes, after a background-color line.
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
                    "#FF0000, #0000FF);\n}\n"))
      << css;
  EXPECT_EQ(dir.listing(), "verlauf.css");
}

// The options end with the two colour codes, which the test finds at options.size() - 2.
// srgbLineHolds are parts of the first gradient. perceptualLine is the whole second
// background-image value.
struct StylesheetJobCase {
  const char* name;
  std::vector<std::string> options;  // and the two codes
  std::string orientation;
  GradientOptions gradient;  // the same options, for the expected curve
  std::vector<std::string> srgbLineHolds;
  std::string perceptualLine;  // empty: none
};

class StylesheetJobTest : public ::testing::TestWithParam<StylesheetJobCase> {};

// The stylesheet says what the user asked for: the stops at their own positions with at most
// two decimals, the first colour hidden by a stop at 0 % and the second by one at 100 %, hard
// edges in both lines, and an sRGB line within one level of the program's continuous curve.
TEST_P(StylesheetJobTest, WritesTheStopsAsAskedAndFollowsTheCurve) {
  const StylesheetJobCase& row = GetParam();
  test::TempDir dir;
  std::vector<std::string> arguments = row.options;
  arguments.insert(arguments.end(), {"verlauf.css", row.orientation});
  const auto result = test::runTintaro(arguments, {.folder = dir.path(), .withoutDisplay = true});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output + result.errors, "");
  const std::string css = test::readFile(dir.file("verlauf.css"));
  const std::vector<test::WrittenGradient> lines = test::writtenGradients(css);
  // A case without a perceptual line must yield exactly one gradient, and any other case exactly
  // two.
  ASSERT_EQ(lines.size(), row.perceptualLine.empty() ? 1u : 2u) << css;
  // The sRGB line runs from the first "linear-gradient(" to the next ";\n".
  const std::size_t srgbAt = css.find("linear-gradient(");
  const std::string srgbLine = css.substr(srgbAt, css.find(";\n", srgbAt) - srgbAt);
  for (const std::string& part : row.srgbLineHolds) {
    EXPECT_NE(srgbLine.find(part), std::string::npos) << part << " in " << srgbLine;
  }
  if (!row.perceptualLine.empty()) {
    EXPECT_NE(css.find("  background-image: " + row.perceptualLine + ";\n}\n"), std::string::npos)
        << css;
  }
  // Each written position times 100 must be whole: 39.38 gives 3938. Stops written without a
  // percent are skipped.
  for (const test::WrittenGradient& line : lines) {
    for (const test::WrittenStop& stop : line.stops) {
      if (stop.percent) {
        const double hundredths = *stop.percent * 100;
        EXPECT_NEAR(hundredths, std::round(hundredths), 1e-6) << *stop.percent << " in " << css;
      }
    }
  }
  // In YellowAt30InOklab there are 6 options, so the codes sit at 4 and 5 (FF0000 and 0000FF).
  const std::size_t codes = row.options.size() - 2;
  // placeStops puts the first code, the user's stops and the second code in order, and the sampler
  // blends them in the case's space.
  const GradientSampler sampler(placeStops(tableColor(row.options[codes]), row.gradient.stops,
                                           tableColor(row.options[codes + 1])),
                                row.gradient.space);
  // Samples sit at cell centres, t = (k + 0.5) / 4000. A stop at 0.5 would need k = 1999.5, so no
  // sample lands exactly on the hard edge or at 0 or 1.
  constexpr int kPositions = 4000;
  for (int k = 0; k < kPositions; ++k) {
    const double t = (k + 0.5) / kPositions;
    const std::array<double, 3> drawn = test::srgbColorAt(lines[0], t);
    const RgbLevels curve = sampler.levelsAt(t);
    // Every channel must lie within one level of the curve. ASSERT stops at the first miss, so a
    // bad curve reports once instead of 4000 times.
    ASSERT_LE(std::max({std::abs(drawn[0] - curve.red), std::abs(drawn[1] - curve.green),
                        std::abs(drawn[2] - curve.blue)}),
              1.0 + 1e-6)
        << "at " << t << " in " << srgbLine;
  }
}

// These are the stop colours 00FF00, FFFF00 and FFFFF0 from the cases below, given as levels.
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kIvory{255, 255, 240};

// StopAtHundred also covers the "--opt=value" form, a "%" suffix and upper-case "V" becoming "to
// bottom". In OffWhiteInOklch the oklch stops close in on 40% by halving gaps: 20, 30, 35, 37.5,
// 38.75, then 39.38 (39.375 at two decimals). After 40% they widen again: 41.88, 43.75, 47.5, 55,
// 70.
INSTANTIATE_TEST_SUITE_P(
    Cases, StylesheetJobTest,
    ::testing::Values(
        StylesheetJobCase{"YellowAt30InOklab",
                          {"--in", "oklab", "--stop", "FFFF00@30", "FF0000", "0000FF"},
                          "h",
                          {BlendSpace::Oklab, {{kYellow, 0.3}}},
                          {"linear-gradient(to right, #FF0000, ", ", #FFFF00 30%, ", ", #0000FF"},
                          "linear-gradient(to right in oklab, #FF0000, #FFFF00 30%, #0000FF)"},
        StylesheetJobCase{"StopAtZeroHidesTheFirst",
                          {"--stop", "00FF00@0", "FF0000", "0000FF"},
                          "h",
                          {BlendSpace::Srgb, {{kGreen, 0.0}}},
                          {"linear-gradient(to right, #00FF00, #0000FF)"},
                          ""},
        StylesheetJobCase{"StopAtHundredHidesTheSecond",
                          {"--in=OKLAB", "--stop=00FF00@100%", "FF0000", "0000FF"},
                          "V",
                          {BlendSpace::Oklab, {{kGreen, 1.0}}},
                          {"linear-gradient(to bottom, #FF0000, ", ", #00FF00"},
                          "linear-gradient(to bottom in oklab, #FF0000, #00FF00 100%, #0000FF)"},
        StylesheetJobCase{
            "HardEdgeInBothLines",
            {"--in", "oklch", "--stop", "00FF00@50", "--stop", "FFFF00@50", "FF0000", "0000FF"},
            "h",
            {BlendSpace::Oklch, {{kGreen, 0.5}, {kYellow, 0.5}}},
            {", #00FF00 50%, #FFFF00 50%, "},
            "linear-gradient(to right in oklch, #FF0000, #00FF00 50%, #FFFF00 50%, "
            "#0000FF)"},
        StylesheetJobCase{"OffWhiteInOklch",
                          {"--in", "oklch", "--stop", "FFFFF0@40", "0000FF", "FF8000"},
                          "h",
                          {BlendSpace::Oklch, {{kIvory, 0.4}}},
                          {", #FFFFF0 40%, "},
                          "linear-gradient(to right in oklch, #0000FF, "
                          "oklch(0.723995 0.166415 185.4013) 20%, "
                          "oklch(0.859986 0.093015 146.0759) 30%, "
                          "oklch(0.927981 0.056316 126.4132) 35%, "
                          "oklch(0.961979 0.037966 116.5818) 37.5%, "
                          "oklch(0.978977 0.028791 111.6662) 38.75%, "
                          "oklch(0.987545 0.024167 109.1887) 39.38%, #FFFFF0 40%, "
                          "oklch(0.991839 0.022219 105.9082), "
                          "oklch(0.987702 0.024823 105.0658) 41.88%, "
                          "oklch(0.979471 0.030003 103.3901) 43.75%, "
                          "oklch(0.962966 0.040389 100.0298) 47.5%, "
                          "oklch(0.929956 0.061163 93.309) 55%, "
                          "oklch(0.863936 0.102709 79.8676) 70%, #FF8000)"}),
    test::CaseName());

// A wrong option is an answer on standard error: the argument, then the usage; no window is
// wanted, so the lack of a display is never mentioned.
TEST(GradientOptionsE2eTest, WrongOptionNamesItselfAndExitsTwo) {
  // Position 101 lies outside 0 to 100, and the value is named as argument 2, counted from 1 after
  // the program name.
  test::TempDir dir;
  const auto result =
      test::runTintaro({"--stop", "FF0000@101", "FF0000", "0000FF", "verlauf.css", "h"},
                       {.folder = dir.path(), .withoutDisplay = true});
  // Nothing goes to standard output, and the empty listing shows no file was begun.
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors,
            "tintaro: Argument 2 'FF0000@101' ist kein Farbstopp: die Position ist eine Zahl von "
            "0 bis 100\n" +
                test::kCommandLineUsage + "\n");
  EXPECT_EQ(dir.listing(), "");
}

// A ".gif" target gives no job here. The options are then rejected with the general message and
// the usage, and no file appears.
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
