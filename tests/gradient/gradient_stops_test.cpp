/*
 * Checks placing gradient stops and sampling colours between them. fixUpPositions gives every stop
 * a position. placeStops puts the two end colours at 0 and 1 around the user's stops.
 * GradientSampler finds the stretch that holds a position and mixes its two stops in the chosen
 * BlendSpace.
 */
#include "gradient/gradient_stops.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tintaro {
namespace {

// A named nullopt lets missing positions sit inside the brace lists of optional<double>.
constexpr std::nullopt_t kNone = std::nullopt;

struct FixUpCase {
  const char* name;
  std::vector<std::optional<double>> given;
  std::vector<double> fixed;
};

class FixUpTest : public ::testing::TestWithParam<FixUpCase> {};

TEST_P(FixUpTest, PlacesEveryStop) {
  const auto& c = GetParam();
  const std::vector<double> fixed = fixUpPositions(c.given);
  ASSERT_EQ(fixed.size(), c.fixed.size());
  for (std::size_t i = 0; i < fixed.size(); ++i) {
    EXPECT_DOUBLE_EQ(fixed[i], c.fixed[i]) << "stop " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixUpTest,
    ::testing::Values(
        FixUpCase{"EndsOnly", {0.0, 1.0}, {0.0, 1.0}},
        FixUpCase{"OneSpread", {0.0, kNone, 1.0}, {0.0, 0.5, 1.0}},
        FixUpCase{"RunBetweenPositions",
                  {0.0, 0.2, kNone, kNone, 0.8, 1.0},
                  {0.0, 0.2, 0.4, 0.6, 0.8, 1.0}},
        FixUpCase{"SmallerCountsAsEarlier", {0.0, 0.6, 0.2, 1.0}, {0.0, 0.6, 0.6, 1.0}},
        FixUpCase{"FixedBeforeSpread", {0.0, 0.6, 0.2, kNone, 1.0}, {0.0, 0.6, 0.6, 0.8, 1.0}},
        FixUpCase{"SmallerThanAnyEarlier", {0.0, 0.7, 0.5, 0.3, 1.0}, {0.0, 0.7, 0.7, 0.7, 1.0}},
        FixUpCase{"StopAtTheEndHoldsTheRest", {0.0, 1.0, kNone, 1.0}, {0.0, 1.0, 1.0, 1.0}},
        FixUpCase{"StopAtTheStart", {0.0, 0.0, kNone, 1.0}, {0.0, 0.0, 0.5, 1.0}},
        FixUpCase{"EndsWithoutPositions", {kNone, kNone, kNone}, {0.0, 0.5, 1.0}}),
    test::CaseName());

const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kBlack{0, 0, 0};

// Two stops at one place make a jump; the place itself belongs to the later stop, and
// colours before it run towards the earlier one.
TEST(GradientSamplerTest, SharedPositionIsAJumpToTheLaterStop) {
  const GradientSampler sampler({{kRed, 0.0}, {kGreen, 0.5}, {kBlue, 0.5}, {kBlack, 1.0}},
                                BlendSpace::Srgb);
  EXPECT_EQ(sampler.stretchAt(0.5), 2u);
  EXPECT_EQ(sampler.colorAt(0.5), kBlue);
  // Red to green over 0 to 0.5 in sRGB: 0.499 is 0.998 of the way, giving red 0.51 and green
  // 254.49, rounded to 1 and 254.
  EXPECT_EQ(sampler.colorAt(0.499), (Rgb{1, 254, 0}));
  // Blue to black over 0.5 to 1: halfway gives blue 127.5, which rounds to 128.
  EXPECT_EQ(sampler.colorAt(0.75), (Rgb{0, 0, 128}));
  EXPECT_EQ(sampler.colorAt(1.0), kBlack);
  EXPECT_EQ(sampler.colorAt(0.0), kRed);
}

TEST(GradientSamplerTest, StopsAtTheStartHideTheFirstColour) {
  const GradientSampler sampler({{kRed, 0.0}, {kGreen, 0.0}, {kBlue, 1.0}}, BlendSpace::Oklab);
  // Red's stretch from 0 to 0 is empty, so position 0 falls in the stretch from green to blue.
  EXPECT_EQ(sampler.stretchAt(0.0), 1u);
  EXPECT_EQ(sampler.colorAt(0.0), kGreen);
}

// At a stop the colour is the stop's own, not its round trip through the mixing space.
TEST(GradientSamplerTest, StopsKeepTheirExactColour) {
  const Rgb odd{1, 2, 3};
  for (const BlendSpace space : {BlendSpace::Srgb, BlendSpace::Oklab, BlendSpace::Oklch}) {
    const GradientSampler sampler({{kRed, 0.0}, {odd, 0.4}, {kBlue, 1.0}}, space);
    EXPECT_EQ(sampler.colorAt(0.4), odd);
    EXPECT_EQ(sampler.colorAt(1.0), kBlue);
  }
}

TEST(PlaceStopsTest, PutsTheCodesAtTheEnds) {
  const std::vector<PlacedStop> placed =
      placeStops(kRed, {{kGreen, kNone}, {kBlue, 0.1}, {kBlack, kNone}}, kBlue);
  ASSERT_EQ(placed.size(), 5u);
  EXPECT_EQ(placed[0].color, kRed);
  // Green has no position and lies between red at 0 and blue at 0.1, so it gets 0.05; black lies
  // between 0.1 and the end at 1, so it gets 0.55.
  EXPECT_DOUBLE_EQ(placed[1].position, 0.05);
  EXPECT_DOUBLE_EQ(placed[2].position, 0.1);
  EXPECT_DOUBLE_EQ(placed[3].position, 0.55);
  EXPECT_EQ(placed[4].color, kBlue);
  EXPECT_DOUBLE_EQ(placed[4].position, 1.0);
}

}  // namespace
}  // namespace tintaro
