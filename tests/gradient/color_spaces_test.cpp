/*
 * Checks the colour-space conversions used for mixing: XYZ to OKLab and back, sRGB to OKLab and
 * OKLch and back, the sRGB transfer curve, and clipping into 8-bit channels. Reference values come
 * from published OKLab and CSS figures, and every round trip must land on the same 8-bit colour.
 */
#include "gradient/color_spaces.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tintaro {
namespace {

struct XyzCase {
  const char* name;
  Xyz xyz;
  Oklab lab;
};

class OttossonTestValues : public ::testing::TestWithParam<XyzCase> {};

// The pairs Björn Ottosson published with the OKLab definition, given to three decimals.
TEST_P(OttossonTestValues, XyzToOklabAndBack) {
  const auto& c = GetParam();
  const Oklab lab = xyzToOklab(c.xyz);
  // 0.0006 allows for the published three-decimal rounding plus a little error, while the way back
  // to XYZ must agree to 1e-9.
  EXPECT_NEAR(lab.lightness, c.lab.lightness, 0.0006);
  EXPECT_NEAR(lab.a, c.lab.a, 0.0006);
  EXPECT_NEAR(lab.b, c.lab.b, 0.0006);
  const Xyz back = oklabToXyz(lab);
  EXPECT_NEAR(back.x, c.xyz.x, 1e-9);
  EXPECT_NEAR(back.y, c.xyz.y, 1e-9);
  EXPECT_NEAR(back.z, c.xyz.z, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Published, OttossonTestValues,
    ::testing::Values(XyzCase{"WhiteD65", {0.950, 1.000, 1.089}, {1.000, 0.000, 0.000}},
                      XyzCase{"UnitX", {1.000, 0.000, 0.000}, {0.450, 1.236, -0.019}},
                      XyzCase{"UnitY", {0.000, 1.000, 0.000}, {0.922, -0.671, 0.263}},
                      XyzCase{"UnitZ", {0.000, 0.000, 1.000}, {0.153, -1.415, -0.449}}),
    test::CaseName());

struct LchCase {
  const char* name;
  Rgb rgb;
  Oklch lch;
};

class SrgbToOklch : public ::testing::TestWithParam<LchCase> {};

// The sRGB primaries and secondaries as the CSS colour module lists them in oklch().
TEST_P(SrgbToOklch, MatchesTheCssValues) {
  const auto& c = GetParam();
  const Oklch lch = oklabToOklch(rgbToOklab(c.rgb));
  EXPECT_NEAR(lch.lightness, c.lch.lightness, 0.0005);
  EXPECT_NEAR(lch.chroma, c.lch.chroma, 0.0005);
  // The hue is only meaningful when hasHue is set, so that is asserted before the hue is compared.
  ASSERT_TRUE(lch.hasHue);
  EXPECT_NEAR(lch.hue, c.lch.hue, 0.01);
  // Going back through OKLab must give the exact 8-bit primary, not a neighbour.
  EXPECT_EQ(oklabToRgb(oklchToOklab(lch)), c.rgb);
}

INSTANTIATE_TEST_SUITE_P(
    Css, SrgbToOklch,
    ::testing::Values(LchCase{"Red", {255, 0, 0}, {0.62796, 0.25768, 29.2339}},
                      LchCase{"Lime", {0, 255, 0}, {0.86644, 0.29483, 142.4953}},
                      LchCase{"Blue", {0, 0, 255}, {0.45201, 0.31321, 264.052}},
                      LchCase{"Yellow", {255, 255, 0}, {0.96798, 0.21101, 109.7692}},
                      LchCase{"Magenta", {255, 0, 255}, {0.70167, 0.32249, 328.3634}}),
    test::CaseName());

TEST(ColorSpacesTest, WhiteAndBlackAreTheEndsOfLightness) {
  const Oklab white = rgbToOklab({255, 255, 255});
  EXPECT_NEAR(white.lightness, 1.0, 1e-6);
  EXPECT_NEAR(white.a, 0.0, 1e-6);
  EXPECT_NEAR(white.b, 0.0, 1e-6);
  const Oklab black = rgbToOklab({0, 0, 0});
  // Black must give lightness exactly zero, not merely within a tolerance as white does.
  EXPECT_EQ(black.lightness, 0.0);
  EXPECT_EQ(oklabToRgb(black), (Rgb{0, 0, 0}));
}

// Every grey is achromatic and has no hue; one level off grey is a colour and has one.
TEST(ColorSpacesTest, GreysAloneHaveNoHue) {
  for (int level = 0; level < 256; ++level) {
    EXPECT_FALSE(oklabToOklch(rgbToOklab({level, level, level})).hasHue) << "grey " << level;
  }
  for (const Rgb near :
       {Rgb{128, 128, 129}, Rgb{127, 128, 128}, Rgb{0, 0, 1}, Rgb{255, 254, 255}, Rgb{1, 0, 0}}) {
    EXPECT_TRUE(oklabToOklch(rgbToOklab(near)).hasHue)
        << near.red << "," << near.green << "," << near.blue;
  }
}

TEST(ColorSpacesTest, EightBitColoursSurviveTheRoundTrip) {
  int mismatches = 0;
  // Steps of 5 include both 0 and 255, so 52 levels per channel and 140608 colours, each tried
  // through OKLab alone and through OKLch as well.
  for (int r = 0; r < 256; r += 5) {
    for (int g = 0; g < 256; g += 5) {
      for (int b = 0; b < 256; b += 5) {
        const Rgb rgb{r, g, b};
        if (!(oklabToRgb(rgbToOklab(rgb)) == rgb) ||
            !(oklabToRgb(oklchToOklab(oklabToOklch(rgbToOklab(rgb)))) == rgb)) {
          ++mismatches;
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Mixing can leave the sRGB gamut; each channel is clipped on its own, not wrapped.
TEST(ColorSpacesTest, ColoursOutsideSrgbAreClipped) {
  // A channel beyond 1 becomes 255 and one below 0 becomes 0, each on its own, while blue, inside
  // the range, keeps its value.
  EXPECT_EQ(oklabToRgb({0.7, 0.3, 0.0}), (Rgb{255, 0, 151}));  // red 1.32, green -0.02
  EXPECT_EQ(oklabToRgb({1.2, 0.0, 0.0}), (Rgb{255, 255, 255}));
  EXPECT_EQ(oklabToRgb({-0.1, 0.0, 0.0}), (Rgb{0, 0, 0}));
}

TEST(ColorSpacesTest, TransferCurveMeetsItsPublishedPoints) {
  EXPECT_NEAR(srgbToLinear(0.5), 0.214041, 1e-6);
  // 0.04045 is where the sRGB curve changes from its linear part to its power part, so both parts
  // must meet there.
  EXPECT_NEAR(srgbToLinear(0.04045), 0.0031308, 1e-7);
  EXPECT_NEAR(linearToSrgb(0.214041), 0.5, 1e-6);
  EXPECT_NEAR(linearToSrgb(1.0), 1.0, 1e-12);
  // Negative input is mirrored, so out-of-gamut values below zero keep their sign through the
  // curve.
  EXPECT_NEAR(linearToSrgb(-0.5), -linearToSrgb(0.5), 1e-12);
}

}  // namespace
}  // namespace tintaro
