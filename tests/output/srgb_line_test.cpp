/*
 * Checks fitSrgbLine, which approximates a gradient blended in any BlendSpace by corners, each a
 * colour at a place counted in ten-thousandths of its length, joined by straight lines in sRGB.
 * lineAt rebuilds the colour those corners describe, and distance compares it with
 * GradientSampler's exact levels. The parameterised cases require each corner the fit adds to be
 * needed and their number to stay small; further tests cover straight sRGB stretches, where
 * corners gather, and stops that share one place.
 */
#include "output/srgb_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace tintaro {
namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// The line's colour at t, straight between its corners; at a jump the later side.
std::array<double, 3> lineAt(const std::vector<SrgbCorner>& corners, double t) {
  // Places count ten-thousandths, so t = 0.3 is place 3000.
  const double place = t * 10000.0;
  std::size_t from = 0;
  // Advances to the last corner at or before place; where two corners share a place it passes
  // both, and that is what yields the later side of a jump.
  while (from + 1 < corners.size() && corners[from + 1].place <= place) {
    ++from;
  }
  const Rgb& a = corners[from].color;
  // Past the last corner, exactly on a corner, or before the first, the corner's own colour comes
  // back; e.g. with {green, 5000} and {yellow, 5000}, place 5000 stops on yellow and returns it.
  if (from + 1 == corners.size() || place <= corners[from].place) {
    return {static_cast<double>(a.red), static_cast<double>(a.green), static_cast<double>(a.blue)};
  }
  const Rgb& b = corners[from + 1].color;
  // f is the part of the segment covered: place 3250 between corners at 3000 and 3500 gives 0.5.
  const double f = (place - corners[from].place) / (corners[from + 1].place - corners[from].place);
  return {a.red + f * (b.red - a.red), a.green + f * (b.green - a.green),
          a.blue + f * (b.blue - a.blue)};
}

// The worst single channel in 8-bit levels, so a result above 1.0 means some channel is more than
// one level off.
double distance(const std::array<double, 3>& line, const RgbLevels& curve) {
  return std::max({std::abs(line[0] - curve.red), std::abs(line[1] - curve.green),
                   std::abs(line[2] - curve.blue)});
}

struct LineCase {
  const char* name;
  BlendSpace space;
  std::vector<PlacedStop> stops;
};

const std::vector<LineCase>& lineCases() {
  // OklabShortStretch puts white and blue 0.005 apart, a stretch of 50 places; the Oklch cases add
  // near-opposite hues and stops sharing 0 or 1.
  static const std::vector<LineCase> cases{
      {"OklabRedToBlue", BlendSpace::Oklab, {{kRed, 0.0}, {kBlue, 1.0}}},
      {"OklabBlackToWhite", BlendSpace::Oklab, {{kBlack, 0.0}, {kWhite, 1.0}}},
      {"OklabYellowAt30", BlendSpace::Oklab, {{kRed, 0.0}, {kYellow, 0.3}, {kBlue, 1.0}}},
      {"OklabHardEdge",
       BlendSpace::Oklab,
       {{kRed, 0.0}, {kGreen, 0.5}, {kYellow, 0.5}, {kBlue, 1.0}}},
      {"OklabShortStretch",
       BlendSpace::Oklab,
       {{kBlack, 0.0}, {kWhite, 0.4}, {kBlue, 0.405}, {kRed, 1.0}}},
      {"OklchIvoryToBlue", BlendSpace::Oklch, {{{255, 255, 240}, 0.0}, {kBlue, 1.0}}},
      {"OklchWhiteToBlue", BlendSpace::Oklch, {{kWhite, 0.0}, {kBlue, 1.0}}},
      {"OklchAlmostOpposite", BlendSpace::Oklch, {{{225, 150, 75}, 0.0}, {{75, 180, 255}, 1.0}}},
      {"OklchStopAtZero", BlendSpace::Oklch, {{kRed, 0.0}, {kGreen, 0.0}, {kBlue, 1.0}}},
      {"OklchStopAtHundred", BlendSpace::Oklch, {{kRed, 0.0}, {kGreen, 1.0}, {kBlue, 1.0}}},
  };
  return cases;
}

class SrgbLineTest : public ::testing::TestWithParam<LineCase> {};

// Where no corner can be dropped, the greedy fit has left no stop a straight line could skip.
TEST_P(SrgbLineTest, EveryCornerBetweenStopsIsNeeded) {
  const LineCase& row = GetParam();
  const GradientSampler sampler(row.stops, row.space);
  const std::vector<SrgbCorner> corners = fitSrgbLine(row.stops, row.space);
  std::vector<int> stopPlaces;
  for (const PlacedStop& stop : row.stops) {
    // Stops are rounded to places (0.405 gives 4050), so corners lying on a stop are neither
    // counted nor judged; only corners placed between stops must prove themselves.
    stopPlaces.push_back(static_cast<int>(std::lround(stop.position * 10000)));
  }
  int fitted = 0;
  for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
    if (std::find(stopPlaces.begin(), stopPlaces.end(), corners[k].place) != stopPlaces.end()) {
      continue;
    }
    ++fitted;
    // Dropping corner k joins its neighbours with one straight segment; if the curve stays within
    // one level of it everywhere between them, the corner was not needed and the expectation below
    // fails.
    std::vector<SrgbCorner> without = corners;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(k));
    double worst = 0;
    // As finely as the fit looks: ten positions to a hundredth of a percent.
    const int from = corners[k - 1].place * 10;
    const int to = corners[k + 1].place * 10;
    for (int step = from; step <= to; ++step) {
      // Corners at 3000 and 3500 give steps 30000 to 35000, i.e. 5001 samples from t = 0.30000 to
      // 0.35000.
      const double t = step / 1e5;
      worst = std::max(worst, distance(lineAt(without, t), sampler.levelsAt(t)));
    }
    EXPECT_GT(worst, 1.0) << "corner " << k << " at " << corners[k].place;
  }
  // And so few are needed that a person can read them.
  EXPECT_LE(fitted, 16 * static_cast<int>(row.stops.size() - 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, SrgbLineTest, ::testing::ValuesIn(lineCases()), test::CaseName());

// Blended in sRGB each stretch between stops is already straight, so the corners are exactly the
// stops at 0, 3000, 6500 and 10000, with nothing between.
TEST(SrgbLineTest, StraightStretchesNeedOnlyTheirStops) {
  const std::vector<PlacedStop> stops{{kRed, 0.0}, {kWhite, 0.3}, {kGreen, 0.65}, {kBlue, 1.0}};
  EXPECT_EQ(fitSrgbLine(stops, BlendSpace::Srgb),
            (std::vector<SrgbCorner>{{kRed, 0}, {kWhite, 3000}, {kGreen, 6500}, {kBlue, 10000}}));
}

// A grey ramp mixed in OKLab bends only in its dark half, where the corners gather.
TEST(SrgbLineTest, CornersGatherWhereTheCurveBends) {
  const std::vector<SrgbCorner> corners =
      fitSrgbLine({{kBlack, 0.0}, {kWhite, 1.0}}, BlendSpace::Oklab);
  // Strictly inside the dark half, excluding the first corner at 0, against the light half, which
  // leaves out the last corner at 10000.
  const auto dark = std::count_if(corners.begin(), corners.end(), [](const SrgbCorner& c) {
    return c.place > 0 && c.place < 5000;
  });
  const auto light = std::count_if(corners.begin(), corners.end(), [](const SrgbCorner& c) {
    return c.place >= 5000 && c.place < 10000;
  });
  EXPECT_GT(dark, light);
}

struct JumpCase {
  const char* name;
  std::vector<PlacedStop> stops;
  SrgbCorner first;
  SrgbCorner last;
  std::vector<SrgbCorner> jump;  // two corners at one place, if any
};

class SrgbLineJumpTest : public ::testing::TestWithParam<JumpCase> {};

// Run in all three spaces: where the jumps fall and which colours end the line depend only on the
// stop positions, so they must match whichever way the stretches are mixed.
TEST_P(SrgbLineJumpTest, StopsAtOnePlaceJump) {
  for (const BlendSpace space : {BlendSpace::Srgb, BlendSpace::Oklab, BlendSpace::Oklch}) {
    const std::vector<SrgbCorner> corners = fitSrgbLine(GetParam().stops, space);
    ASSERT_GE(corners.size(), 2u);
    EXPECT_EQ(corners.front(), GetParam().first);
    EXPECT_EQ(corners.back(), GetParam().last);
    if (!GetParam().jump.empty()) {
      EXPECT_NE(std::search(corners.begin(), corners.end(), GetParam().jump.begin(),
                            GetParam().jump.end()),
                corners.end());
    }
    for (std::size_t k = 0; k + 1 < corners.size(); ++k) {
      EXPECT_LE(corners[k].place, corners[k + 1].place);
      // Any two corners at one place must be exactly the expected jump; where the case expects
      // none, the comparison with an empty vector fails on any pair, so those fits may not jump at
      // all.
      if (corners[k].place == corners[k + 1].place) {
        EXPECT_EQ(std::vector<SrgbCorner>({corners[k], corners[k + 1]}), GetParam().jump);
      }
    }
  }
}

// In StopAtZeroHidesTheFirst the line begins with green at place 0 and red is gone; in
// ShorterThanAHundredth 0.50001 and 0.50002 both round to place 5000, so green and yellow form a
// jump.
INSTANTIATE_TEST_SUITE_P(
    Cases, SrgbLineJumpTest,
    ::testing::Values(JumpCase{"InTheMiddle",
                               {{kRed, 0.0}, {kGreen, 0.5}, {kYellow, 0.5}, {kBlue, 1.0}},
                               {kRed, 0},
                               {kBlue, 10000},
                               {{kGreen, 5000}, {kYellow, 5000}}},
                      // As in CSS: the first colour ends where it begins, and so does the second.
                      JumpCase{"StopAtZeroHidesTheFirst",
                               {{kRed, 0.0}, {kGreen, 0.0}, {kBlue, 1.0}},
                               {kGreen, 0},
                               {kBlue, 10000},
                               {}},
                      JumpCase{"StopAtHundredHidesTheSecond",
                               {{kRed, 0.0}, {kGreen, 1.0}, {kBlue, 1.0}},
                               {kRed, 0},
                               {kGreen, 10000},
                               {}},
                      // Closer than two decimals can tell apart: a jump.
                      JumpCase{"ShorterThanAHundredth",
                               {{kRed, 0.0}, {kGreen, 0.50001}, {kYellow, 0.50002}, {kBlue, 1.0}},
                               {kRed, 0},
                               {kBlue, 10000},
                               {{kGreen, 5000}, {kYellow, 5000}}}),
    test::CaseName());

}  // namespace
}  // namespace tintaro
