/*
 * Checks how gradient choices turn into CSS text. cssClassName turns a chosen file name into a
 * class selector. buildStylesheet writes one rule with a background-color and one or two
 * linear-gradient lines. The cssGradient helper builds each CssGradient from two hex codes and
 * GradientOptions: the colours come from buildGradientTable and the stops from placeStops. Some
 * suites compare whole rules or their closing line with expected text. Others split the written
 * lines with the test helpers and measure them against a GradientSampler built from the same stops
 * and blend space.
 */
#include "output/css_text.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "gradient/color_spaces.h"
#include "gradient/gradient_table.h"
#include "support/css_gradient.h"

namespace tintaro {
namespace {

// One row: the name as chosen, and the class name expected from it; name labels the row in test
// output.
struct CssNameCase {
  const char* name;
  std::string fileName;
  std::string className;
};

class CssClassNameTest : public ::testing::TestWithParam<CssNameCase> {};

TEST_P(CssClassNameTest, MakesAnIdentifier) {
  EXPECT_EQ(cssClassName(GetParam().fileName), GetParam().className);
}

// The rows pin the rules down. Folders are dropped and only the last extension goes, in any case:
// "x.css.bak" loses ".bak" and its remaining dot becomes a hyphen, giving "x-css". Blanks and dots
// become hyphens. A result that would start with a digit or hyphen gets a leading underscore:
// ".css" becomes "-css" and then "_-css". Valid multi-byte UTF-8 is kept. Each byte of an invalid,
// overlong or surrogate sequence becomes one hyphen, so the two bytes of "a\xC0\xAF" give "a--".
INSTANTIATE_TEST_SUITE_P(
    Cases, CssClassNameTest,
    ::testing::Values(CssNameCase{"Plain", "verlauf.css", "verlauf"},
                      CssNameCase{"FoldersDropped", "/home/web/a.b/Verlauf.CSS", "Verlauf"},
                      CssNameCase{"BlankAndDot", "mein verlauf.v2.css", "mein-verlauf-v2"},
                      CssNameCase{"LastExtensionOnly", "x.css.bak", "x-css"},
                      CssNameCase{"LeadingDigit", "2024.css", "_2024"},
                      CssNameCase{"LeadingHyphen", "-rot.css", "_-rot"},
                      CssNameCase{"HiddenFile", ".css", "_-css"},
                      CssNameCase{"UnderscoreKept", "_x-y.css", "_x-y"},
                      CssNameCase{"Umlauts", "Verläufe.css", "Verläufe"},
                      CssNameCase{"BrokenUtf8", "a\xFF\xC3(b.css", "a---b"},
                      CssNameCase{"OverlongUtf8", "a\xC0\xAF.css", "a--"},
                      CssNameCase{"OverlongThreeBytes", "a\xE0\x80\xAF.css", "a---"},
                      CssNameCase{"Surrogate", "a\xED\xA0\x80.css", "a---"},
                      CssNameCase{"FourByteUtf8", "\xF0\x9F\x8E\xA8.css", "\xF0\x9F\x8E\xA8"}),
    test::CaseName());

using Colors = std::array<Rgb, kGradientSize>;

// Converts each of the kGradientSize table entries to Rgb with tableColor, in index order.
Colors tableColors(const GradientTable& table) {
  Colors colors;
  for (int j = 0; j < kGradientSize; ++j) {
    colors[static_cast<std::size_t>(j)] = tableColor(table.entry(j));
  }
  return colors;
}

// A gradient as the stylesheet job hands it over: the two codes, the options, the direction.
CssGradient cssGradient(std::string_view first, std::string_view second,
                        const GradientOptions& options, bool vertical = false) {
  CssGradient gradient;
  // The colours come from the full table built from both codes and the options. The stops come
  // from placeStops, which gets the first code's colour, the user's stops and the second code's
  // colour, so the user's stops sit between the two ends.
  gradient.colors = tableColors(buildGradientTable(first, second, options));
  gradient.stops = placeStops(tableColor(first), options.stops, tableColor(second));
  gradient.space = options.space;
  gradient.vertical = vertical;
  return gradient;
}

// Colours used as user stops in the rows below.
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kYellow{255, 255, 0};

// One row: the two codes, the options (blend space and user stops), the direction, and the exact
// rule expected.
struct StylesheetCase {
  const char* name;
  std::string first;
  std::string second;
  GradientOptions options;
  bool vertical;
  std::string css;
};

class BuildStylesheetTest : public ::testing::TestWithParam<StylesheetCase> {};

TEST_P(BuildStylesheetTest, WritesTheRule) {
  const StylesheetCase& row = GetParam();
  // The class name is always "v", so every expected rule opens with ".v {".
  EXPECT_EQ(buildStylesheet("v", cssGradient(row.first, row.second, row.options, row.vertical)),
            row.css);
}

// In sRGB only one background-image line is written. A stop without a position is written bare.
// "to bottom" appears only when vertical is set. A user stop at 0.0 replaces the first code and is
// written bare, and one at 1.0 replaces the second. Two stops at one position (0.25 and 0.25) both
// keep "25%" and so make a hard edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildStylesheetTest,
    ::testing::Values(
        // From edge to edge, as the program's own picture runs at any size.
        StylesheetCase{"TwoColours",
                       "FF0000",
                       "0000FF",
                       {},
                       false,
                       ".v {\n"
                       "  background-color: #7F0080;\n"
                       "  background-image: linear-gradient(to right, #FF0000, #0000FF);\n"
                       "}\n"},
        StylesheetCase{"SrgbStopsAsGiven",
                       "3366CC",
                       "000000",
                       {BlendSpace::Srgb, {{kWhite, 0.3}, {kGreen, std::nullopt}}},
                       true,
                       ".v {\n"
                       "  background-color: #6CFF6C;\n"
                       "  background-image: linear-gradient(to bottom, #3366CC, #FFFFFF 30%, "
                       "#00FF00, #000000);\n"
                       "}\n"},
        StylesheetCase{"SrgbStopAtZeroHidesTheFirst",
                       "FF0000",
                       "0000FF",
                       {BlendSpace::Srgb, {{kGreen, 0.0}}},
                       false,
                       ".v {\n"
                       "  background-color: #007F80;\n"
                       "  background-image: linear-gradient(to right, #00FF00, #0000FF);\n"
                       "}\n"},
        StylesheetCase{"SrgbStopAtHundredHidesTheSecond",
                       "FF0000",
                       "0000FF",
                       {BlendSpace::Srgb, {{kGreen, 1.0}}},
                       false,
                       ".v {\n"
                       "  background-color: #7F8000;\n"
                       "  background-image: linear-gradient(to right, #FF0000, #00FF00);\n"
                       "}\n"},
        StylesheetCase{"SrgbHardEdge",
                       "FF0000",
                       "0000FF",
                       {BlendSpace::Srgb, {{kGreen, 0.25}, {kYellow, 0.25}}},
                       false,
                       ".v {\n"
                       "  background-color: #A9A956;\n"
                       "  background-image: linear-gradient(to right, #FF0000, #00FF00 25%, "
                       "#FFFF00 25%, #0000FF);\n"
                       "}\n"}),
    test::CaseName());

// The perceptual line as the user asked for it: the stops, each at its own position.
struct PerceptualLineCase {
  const char* name;
  // Holds both the blend space and the user's stops; the two codes are always FF0000 and 0000FF.
  GradientOptions options;
  std::string line;
};

class PerceptualLineTest : public ::testing::TestWithParam<PerceptualLineCase> {};

TEST_P(PerceptualLineTest, WritesTheStopsWhereTheUserPutThem) {
  const std::string css = buildStylesheet("v", cssGradient("FF0000", "0000FF", GetParam().options));
  // Matching the end including "\n}\n" makes sure the expected text is the rule's last line. The
  // css is streamed on failure so the whole rule can be seen.
  EXPECT_TRUE(css.ends_with("  background-image: " + GetParam().line + ";\n}\n")) << css;
}

// Unlike sRGB, the perceptual line keeps both codes even with a stop at 0% or 100%, and writes
// those percentages. A lone stop at 0.5 is written bare, since CSS spreads it to the middle
// anyway. Positions are rounded to two decimals: 0.123456 gives 12.35%.
INSTANTIATE_TEST_SUITE_P(
    Cases, PerceptualLineTest,
    ::testing::Values(
        PerceptualLineCase{"NoStops",
                           {BlendSpace::Oklab, {}},
                           "linear-gradient(to right in oklab, #FF0000, #0000FF)"},
        PerceptualLineCase{"OwnPosition",
                           {BlendSpace::Oklab, {{kYellow, 0.3}}},
                           "linear-gradient(to right in oklab, #FF0000, #FFFF00 30%, #0000FF)"},
        PerceptualLineCase{"WhereCssPutsItAnyway",
                           {BlendSpace::Oklab, {{kYellow, 0.5}}},
                           "linear-gradient(to right in oklab, #FF0000, #FFFF00, #0000FF)"},
        PerceptualLineCase{"SpreadStops",
                           {BlendSpace::Oklab, {{kYellow, std::nullopt}, {kGreen, std::nullopt}}},
                           "linear-gradient(to right in oklab, #FF0000, #FFFF00, #00FF00, "
                           "#0000FF)"},
        PerceptualLineCase{"TwoDecimals",
                           {BlendSpace::Oklab, {{kYellow, 0.123456}}},
                           "linear-gradient(to right in oklab, #FF0000, #FFFF00 12.35%, "
                           "#0000FF)"},
        PerceptualLineCase{"HardEdge",
                           {BlendSpace::Oklab, {{kGreen, 0.5}, {kYellow, 0.5}}},
                           "linear-gradient(to right in oklab, #FF0000, #00FF00 50%, "
                           "#FFFF00 50%, #0000FF)"},
        PerceptualLineCase{"StopAtZero",
                           {BlendSpace::Oklab, {{kGreen, 0.0}}},
                           "linear-gradient(to right in oklab, #FF0000, #00FF00 0%, #0000FF)"},
        PerceptualLineCase{"StopAtHundred",
                           {BlendSpace::Oklab, {{kGreen, 1.0}}},
                           "linear-gradient(to right in oklab, #FF0000, #00FF00 100%, #0000FF)"},
        // Red, green and blue have chroma enough, and no two of them are opposite.
        PerceptualLineCase{"OklchColoursAlone",
                           {BlendSpace::Oklch, {{kGreen, 0.4}}},
                           "linear-gradient(to right in oklch, #FF0000, #00FF00 40%, #0000FF)"}),
    test::CaseName());

struct GradientRow {
  const char* name;
  std::string first;
  std::string second;
  GradientOptions options;
};

// Built once as a function-local static and shared by both SrgbLineTextTest tests. The rows cover
// Oklab and Oklch, greys, a dark ramp, stops at 0 and 1, hard edges, near-white ends, and hues
// almost opposite.
const std::vector<GradientRow>& curvedGradients() {
  static const std::vector<GradientRow> rows{
      {"OklabRedToBlue", "FF0000", "0000FF", {BlendSpace::Oklab, {}}},
      {"OklabBlackToWhite", "000000", "FFFFFF", {BlendSpace::Oklab, {}}},
      {"OklabDarkRamp", "0F172A", "1E293B", {BlendSpace::Oklab, {}}},
      {"OklabYellowAt30", "FF0000", "0000FF", {BlendSpace::Oklab, {{kYellow, 0.3}}}},
      {"OklabHardEdge", "FF0000", "0000FF", {BlendSpace::Oklab, {{kGreen, 0.5}, {kYellow, 0.5}}}},
      {"OklabStopAtZero", "FF0000", "0000FF", {BlendSpace::Oklab, {{kGreen, 0.0}}}},
      {"OklabStopAtHundred", "FF0000", "0000FF", {BlendSpace::Oklab, {{kGreen, 1.0}}}},
      {"OklchRedToBlue", "FF0000", "0000FF", {BlendSpace::Oklch, {}}},
      {"OklchIvoryToBlue", "FFFFF0", "0000FF", {BlendSpace::Oklch, {}}},
      {"OklchWhiteToBlue", "FFFFFF", "0000FF", {BlendSpace::Oklch, {}}},
      {"OklchAlmostOpposite", "E1964B", "4BB4FF", {BlendSpace::Oklch, {}}},
      {"OklchManyStops",
       "FF00FF",
       "FF8000",
       {BlendSpace::Oklch,
        {{{128, 128, 128}, 0.2}, {{255, 255, 240}, 0.45}, {kGreen, 0.45}, {{16, 20, 24}, 0.8}}}},
  };
  return rows;
}

class SrgbLineTextTest : public ::testing::TestWithParam<GradientRow> {};

// What an older browser draws from the first line stays within one level of the program's
// continuous curve, checked at positions that fall between any two that the text can name.
TEST_P(SrgbLineTextTest, FollowsTheCurveWithinOneLevel) {
  const GradientRow& row = GetParam();
  const CssGradient gradient = cssGradient(row.first, row.second, row.options);
  const std::vector<test::WrittenGradient> lines =
      test::writtenGradients(buildStylesheet("v", gradient));
  // Perceptual spaces yield two lines: the first a plain "to right" line for browsers without "in
  // oklab"/"in oklch", the second the perceptual one.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].head, "to right");
  const GradientSampler sampler(gradient.stops, gradient.space);
  constexpr int kPositions = 20000;
  double worst = 0;
  double worstAt = 0;
  for (int k = 0; k < kPositions; ++k) {
    // Midpoints of 20000 equal parts: k=0 gives t=0.000025 and k=19999 gives 0.999975. The spacing
    // of 0.005% is finer than the 0.01% step of two-decimal percents.
    const double t = (k + 0.5) / kPositions;
    const std::array<double, 3> drawn = test::srgbColorAt(lines[0], t);
    const RgbLevels curve = sampler.levelsAt(t);
    // The distance is the largest single-channel gap in levels between what the first line draws
    // and the sampler's curve.
    const double distance =
        std::max({std::abs(drawn[0] - curve.red), std::abs(drawn[1] - curve.green),
                  std::abs(drawn[2] - curve.blue)});
    if (distance > worst) {
      worst = distance;
      worstAt = t;
    }
  }
  // The 1e-6 allows for floating-point rounding on an exact one-level gap; worstAt reports where
  // the largest gap lay.
  EXPECT_LE(worst, 1.0 + 1e-6) << "at " << worstAt;
  // So few corners that a person can follow them: a dozen or two for a whole stretch.
  EXPECT_LE(lines[0].stops.size(), 24u * gradient.stops.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, SrgbLineTextTest, ::testing::ValuesIn(curvedGradients()),
                         test::CaseName());

// Every point the program adds to the OKLCH line lies on its own curve, where the line puts it.
TEST_P(SrgbLineTextTest, AddedOklchPointsLieOnTheCurve) {
  const GradientRow& row = GetParam();
  const CssGradient gradient = cssGradient(row.first, row.second, row.options);
  const std::vector<test::WrittenGradient> lines =
      test::writtenGradients(buildStylesheet("v", gradient));
  ASSERT_EQ(lines.size(), 2u);
  const GradientSampler sampler(gradient.stops, gradient.space);
  // percents is indexed like lines[1].stops, one percent per written stop, so stops written
  // without a position are checked at their resolved place too.
  const std::vector<double> percents = test::resolvedPercents(lines[1].stops);
  for (std::size_t i = 0; i < lines[1].stops.size(); ++i) {
    const std::string& color = lines[1].stops[i].color;
    if (!color.starts_with("oklch(")) {
      continue;
    }
    Oklch lch;
    // All three of lightness, chroma and hue must parse, or the test stops there and shows the
    // colour.
    ASSERT_EQ(
        std::sscanf(color.c_str(), "oklch(%lf %lf %lf)", &lch.lightness, &lch.chroma, &lch.hue), 3)
        << color;
    const Rgb written = oklabToRgb(oklchToOklab(lch));
    // The written point goes back through oklchToOklab and oklabToRgb, and the sampler is asked at
    // the same fraction; each channel may differ by at most one level.
    const Rgb curve = sampler.colorAt(percents[i] / 100.0);
    EXPECT_LE(std::abs(written.red - curve.red), 1) << color << " at " << percents[i];
    EXPECT_LE(std::abs(written.green - curve.green), 1) << color << " at " << percents[i];
    EXPECT_LE(std::abs(written.blue - curve.blue), 1) << color << " at " << percents[i];
  }
}

struct CornerCase {
  const char* name;
  std::string first;
  std::string second;
  std::vector<ColorStop> stops;
  std::string line;
};

class OklchCornerTest : public ::testing::TestWithParam<CornerCase> {};

// Chromium reads the hue of a code with little chroma wrongly (it drops it below about 0.02
// and makes one up for a grey), and between almost opposite hues it may take the other arc.
// Points of the program's curve, written exactly in oklch(), decide these stretches instead.
TEST_P(OklchCornerTest, HoldsTheStretchToTheProgramsCurve) {
  const CornerCase& row = GetParam();
  const std::string css =
      buildStylesheet("v", cssGradient(row.first, row.second, {BlendSpace::Oklch, row.stops}));
  const std::size_t at = css.find("linear-gradient(to right in oklch");
  ASSERT_NE(at, std::string::npos) << css;
  // Compares the text from the line's head up to, not including, the ";\n" that ends it.
  EXPECT_EQ(css.substr(at, css.find(";\n", at) - at), row.line);
}

// The added points sit at halvings of the way, written to two decimals: 1/64 gives 1.5625%,
// written "1.56%", and 1/32 gives "3.13%". On the second colour's side they mirror from 50% up to
// 96.88%.
INSTANTIATE_TEST_SUITE_P(
    Cases, OklchCornerTest,
    ::testing::Values(
        // Off-white, hue 106.75, towards blue at 264.05: six points from 1/64 to 1/2 of the
        // way, their hues on the shorter arc between.
        CornerCase{"OffWhite",
                   "FFFFF0",
                   "0000FF",
                   {},
                   "linear-gradient(to right in oklch, #FFFFF0, "
                   "oklch(0.987491 0.024196 109.2044) 1.56%, "
                   "oklch(0.97895 0.028805 111.674) 3.13%, "
                   "oklch(0.961979 0.037966 116.5818) 6.25%, "
                   "oklch(0.927981 0.056316 126.4132) 12.5%, "
                   "oklch(0.859986 0.093015 146.0759) 25%, "
                   "oklch(0.723995 0.166415 185.4013) 50%, #0000FF)"},
        // A grey has no hue and takes blue's all the way.
        CornerCase{"WhiteToBlue",
                   "FFFFFF",
                   "0000FF",
                   {},
                   "linear-gradient(to right in oklch, #FFFFFF, "
                   "oklch(0.991451 0.004886 264.052) 1.56%, "
                   "oklch(0.982848 0.009804 264.052) 3.13%, "
                   "oklch(0.965751 0.019576 264.052) 6.25%, "
                   "oklch(0.931502 0.039152 264.052) 12.5%, "
                   "oklch(0.863003 0.078304 264.052) 25%, "
                   "oklch(0.726007 0.156607 264.052) 50%, #0000FF)"},
        // Near-black, on the second colour's side, with the points counted from it; the hue
        // runs from 52.98 down through 0 to 248.37, and the last point is where CSS spreads it.
        CornerCase{"ToNearBlack",
                   "FF8000",
                   "101418",
                   {},
                   "linear-gradient(to right in oklch, #FF8000, "
                   "oklch(0.460358 0.098045 330.6779) 50%, "
                   "oklch(0.324589 0.054166 289.5245) 75%, "
                   "oklch(0.256705 0.032227 268.9478) 87.5%, "
                   "oklch(0.222762 0.021257 258.6595) 93.75%, "
                   "oklch(0.205764 0.015763 253.5071) 96.88%, "
                   "oklch(0.197292 0.013025 250.9391), #101418)"},
        // Hues 63.36 and 243.36, 180.00002 degrees apart: the middle, where CSS spreads it.
        CornerCase{"AlmostOpposite",
                   "E1964B",
                   "4BB4FF",
                   {},
                   "linear-gradient(to right in oklch, #E1964B, "
                   "oklch(0.737842 0.136357 333.3645), #4BB4FF)"},
        // Two greys: no hue to hold.
        CornerCase{"GreyToGrey",
                   "000000",
                   "FFFFFF",
                   {},
                   "linear-gradient(to right in oklch, #000000, #FFFFFF)"}),
    test::CaseName());

// Oklab with the same low-chroma start as OffWhite gets no oklch() points; only the Oklch line is
// held to the program's curve this way.
TEST(BuildStylesheetTest, OklabLineHasNoAddedPoints) {
  const std::string css =
      buildStylesheet("v", cssGradient("FFFFF0", "0000FF", {BlendSpace::Oklab, {}}));
  EXPECT_TRUE(css.ends_with("linear-gradient(to right in oklab, #FFFFF0, #0000FF);\n}\n")) << css;
}

}  // namespace
}  // namespace tintaro
