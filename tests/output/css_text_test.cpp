#include "output/css_text.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gradient/gradient_table.h"

namespace tintaro {
namespace {

struct CssNameCase {
  const char* name;
  std::string fileName;
  std::string className;
};

class CssClassNameTest : public ::testing::TestWithParam<CssNameCase> {};

TEST_P(CssClassNameTest, MakesAnIdentifier) {
  EXPECT_EQ(cssClassName(GetParam().fileName), GetParam().className);
}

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

Colors tableColors(const GradientTable& table) {
  Colors colors;
  for (int j = 0; j < kGradientSize; ++j) {
    colors[static_cast<std::size_t>(j)] = tableColor(table.entry(j));
  }
  return colors;
}

// The browser's line between the chosen stops must stay within one level of every entry.
void expectFitWithinOneLevel(const Colors& colors, const std::vector<int>& stops) {
  ASSERT_GE(stops.size(), 2u);
  EXPECT_EQ(stops.front(), 0);
  EXPECT_EQ(stops.back(), 255);
  for (std::size_t s = 0; s + 1 < stops.size(); ++s) {
    const int from = stops[s];
    const int to = stops[s + 1];
    ASSERT_LT(from, to);
    for (int k = from; k <= to; ++k) {
      const double f = static_cast<double>(k - from) / (to - from);
      const Rgb& a = colors[static_cast<std::size_t>(from)];
      const Rgb& b = colors[static_cast<std::size_t>(to)];
      const Rgb& c = colors[static_cast<std::size_t>(k)];
      EXPECT_LE(std::abs(a.red + f * (b.red - a.red) - c.red), 1.0 + 1e-9) << "entry " << k;
      EXPECT_LE(std::abs(a.green + f * (b.green - a.green) - c.green), 1.0 + 1e-9) << k;
      EXPECT_LE(std::abs(a.blue + f * (b.blue - a.blue) - c.blue), 1.0 + 1e-9) << k;
    }
  }
}

TEST(FitCssStopsTest, StraightGradientNeedsOnlyItsEnds) {
  const Colors colors = tableColors(buildGradientTable("FF0000", "0000FF"));
  EXPECT_EQ(fitCssStops(colors), (std::vector<int>{0, 255}));
}

TEST(FitCssStopsTest, BendGetsAStop) {
  const Colors colors = tableColors(
      buildGradientTable("000000", "000000", {BlendSpace::Srgb, {{{255, 255, 255}, 100 / 255.0}}}));
  EXPECT_EQ(fitCssStops(colors), (std::vector<int>{0, 100, 255}));
}

TEST(FitCssStopsTest, OneLevelOffTheLineIsAllowedTwoAreNot) {
  Colors colors;
  for (int j = 0; j < kGradientSize; ++j) {
    colors[static_cast<std::size_t>(j)] = {j, 0, 0};
  }
  colors[50].red = 51;
  EXPECT_EQ(fitCssStops(colors), (std::vector<int>{0, 255}));
  colors[50].blue = 2;
  const std::vector<int> stops = fitCssStops(colors);
  EXPECT_GT(stops.size(), 2u);
  expectFitWithinOneLevel(colors, stops);
}

TEST(FitCssStopsTest, EveryEntryApartNeedsEveryStop) {
  Colors colors;
  for (int j = 0; j < kGradientSize; ++j) {
    colors[static_cast<std::size_t>(j)] = j % 2 == 0 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
  }
  EXPECT_EQ(fitCssStops(colors).size(), 256u);
}

TEST(FitCssStopsTest, CurvedGradientsStayWithinOneLevel) {
  for (const BlendSpace space : {BlendSpace::Oklab, BlendSpace::Oklch}) {
    for (const auto& [first, second] :
         {std::pair{"FF0000", "0000FF"}, std::pair{"000000", "FFFFFF"},
          std::pair{"FFFFFF", "0000FF"}, std::pair{"FF00FF", "FF8000"}}) {
      const Colors colors = tableColors(buildGradientTable(first, second, {space, {}}));
      const std::vector<int> stops = fitCssStops(colors);
      expectFitWithinOneLevel(colors, stops);
      EXPECT_LT(stops.size(), 64u) << first << " " << second;
    }
  }
}

TEST(CssPercentTest, TablePositionsLandInTheMiddleOfTheirPart) {
  EXPECT_DOUBLE_EQ(cssPercent(0.0), 0.1953125);
  EXPECT_DOUBLE_EQ(cssPercent(0.5), 50.0);
  EXPECT_DOUBLE_EQ(cssPercent(1.0), 99.8046875);
}

TEST(BuildStylesheetTest, ClassicGradientIsOneLine) {
  CssGradient gradient;
  gradient.colors = tableColors(buildGradientTable("FF0000", "0000FF"));
  gradient.stops = {{{255, 0, 0}, 0.0}, {{0, 0, 255}, 1.0}};
  EXPECT_EQ(buildStylesheet("verlauf", gradient),
            ".verlauf {\n"
            "  background-color: #7F0080;\n"
            "  background-image: linear-gradient(to right, #FF0000 0.1953125%, "
            "#0000FF 99.8046875%);\n"
            "}\n");
}

TEST(BuildStylesheetTest, PerceptualSpaceAddsTheBrowsersOwnMix) {
  CssGradient gradient;
  gradient.colors = tableColors(
      buildGradientTable("000000", "FFFFFF", {BlendSpace::Oklab, {{{0, 128, 255}, 0.3}}}));
  gradient.stops = {{{0, 0, 0}, 0.0}, {{0, 128, 255}, 0.3}, {{255, 255, 255}, 1.0}};
  gradient.space = BlendSpace::Oklab;
  gradient.vertical = true;
  const std::string css = buildStylesheet("_2024", gradient);
  EXPECT_TRUE(css.starts_with("._2024 {\n  background-color: #"));
  EXPECT_NE(css.find("  background-image: linear-gradient(to bottom, #000000 0.1953125%, "),
            std::string::npos);
  EXPECT_TRUE(
      css.ends_with("  background-image: linear-gradient(to bottom in oklab, #000000 "
                    "0.1953125%, #0080FF 30.078125%, #FFFFFF 99.8046875%);\n}\n"));
  EXPECT_EQ(css.find('\r'), std::string::npos);
}

// In OKLCH a grey has no hue and follows its neighbour's; a browser that makes one up from
// rounding noise is held to the program's curve by exact stops on the grey's side of the
// stretch, at the colour's hue. Between two colours, and in OKLab, there is nothing to hold.
TEST(BuildStylesheetTest, GreyStretchesInOklchCarryExactStops) {
  CssGradient gradient;
  gradient.stops = {
      {{255, 0, 0}, 0.0}, {{255, 255, 255}, 0.5}, {{0, 0, 255}, 0.75}, {{0, 255, 0}, 1.0}};
  gradient.colors = tableColors(buildGradientTable(
      "FF0000", "00FF00", {BlendSpace::Oklch, {{{255, 255, 255}, 0.5}, {{0, 0, 255}, 0.75}}}));
  gradient.space = BlendSpace::Oklch;
  const std::string css = buildStylesheet("g", gradient);
  const std::string line = css.substr(css.find("in oklch"));
  // Lightness and chroma checked against tests/gradient/reference_gradients.py's conversion.
  EXPECT_NE(line.find("in oklch, #FF0000 0.1953125%, oklch(0.813978 0.128842 29.2339) "
                      "25.0976562%, oklch(0.906989 0.064421 29.2339) 37.5488281%, "),
            std::string::npos)
      << line;
  EXPECT_NE(line.find("oklch(0.994187 0.004026 29.2339) 49.2218018%, #FFFFFF 50%, "
                      "oklch(0.991438 0.004894 264.052) 50.3890991%, "),
            std::string::npos)
      << line;
  EXPECT_NE(line.find("oklch(0.726007 0.156607 264.052) 62.4511719%, #0000FF 74.9023438%, "
                      "#00FF00 99.8046875%);"),
            std::string::npos)
      << line;
  std::size_t anchors = 0;
  for (std::size_t at = line.find("oklch("); at != std::string::npos;
       at = line.find("oklch(", at + 1)) {
    ++anchors;
  }
  EXPECT_EQ(anchors, 12u);

  gradient.space = BlendSpace::Oklab;
  EXPECT_EQ(buildStylesheet("g", gradient).find("oklch("), std::string::npos);
}

}  // namespace
}  // namespace tintaro
