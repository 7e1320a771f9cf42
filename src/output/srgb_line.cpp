#include "output/srgb_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace tintaro {
namespace {

constexpr int kLineEnd = 10000;

// The curve is checked at samples this fine: at least this many per stretch and per hundredth
// of a percent, so that between two samples no channel moves by more than a fraction of a
// level and the bounds at the samples hold in between as well.
constexpr int kStretchSamples = 4096;
constexpr int kPlaceSamples = 10;

using Levels = std::array<int, 3>;
using Reals = std::array<double, 3>;  // per channel: exact levels, or slopes in levels per sample

// How far the line may stray from the curve, in levels of a channel.
constexpr double kLevel = 1.0;

Levels levelsOf(const Rgb& color) {
  return {color.red, color.green, color.blue};
}

RgbLevels exactLevelsOf(const Rgb& color) {
  return {static_cast<double>(color.red), static_cast<double>(color.green),
          static_cast<double>(color.blue)};
}

Rgb rgbOf(const Levels& levels) {
  return {levels[0], levels[1], levels[2]};
}

int cornerPlace(double position) {
  return static_cast<int>(std::lround(position * kLineEnd));
}

// One stretch between two stops, sampled: the curve's colours before rounding.
class SampledStretch {
 public:
  SampledStretch(const GradientSampler& sampler, const PlacedStop& from, const PlacedStop& to,
                 int startPlace, int endPlace)
      : m_steps(std::max(kPlaceSamples,
                         (kStretchSamples + endPlace - startPlace - 1) / (endPlace - startPlace))),
        m_count((endPlace - startPlace) * m_steps),
        m_curve(static_cast<std::size_t>(m_count) + 1) {
    for (int j = 0; j <= m_count; ++j) {
      const double t = (startPlace + static_cast<double>(j) / m_steps) / kLineEnd;
      // Its ends are its stops, also where rounding moved them, and so is what lies beyond.
      const RgbLevels color = j == 0 || t <= from.position       ? exactLevelsOf(from.color)
                              : j == m_count || t >= to.position ? exactLevelsOf(to.color)
                                                                 : sampler.levelsAt(t);
      m_curve[static_cast<std::size_t>(j)] = {color.red, color.green, color.blue};
    }
  }

  int steps() const { return m_steps; }
  int count() const { return m_count; }
  const Reals& curve(int j) const { return m_curve[static_cast<std::size_t>(j)]; }

 private:
  int m_steps;  // samples per hundredth of a percent
  int m_count;  // samples after the first
  std::vector<Reals> m_curve;
};

// The 8-bit colour for a corner at sample `end`, where straight lines from the last corner
// with slopes between `least` and `most` keep within one level of the curve so far: the
// curve's own colour rounded where it can be, else the nearest level that can; the stretch's
// last corner must be its stop. False when some channel has no such level.
bool cornerColor(const SampledStretch& stretch, int end, const Levels& startColor, int start,
                 const Reals& least, const Reals& most, Levels& color) {
  constexpr double kSlack = 1e-9;
  const auto length = static_cast<double>(end - start);
  for (std::size_t c = 0; c < 3; ++c) {
    const double low = startColor[c] + least[c] * length - kSlack;
    const double high = startColor[c] + most[c] * length + kSlack;
    int level = static_cast<int>(std::lround(stretch.curve(end)[c]));
    if (end != stretch.count() && level < low) {
      level = static_cast<int>(std::ceil(low));
    } else if (end != stretch.count() && level > high) {
      level = static_cast<int>(std::floor(high));
    }
    if (level < low || level > high || level < 0 || level > 255) {
      return false;
    }
    color[c] = level;
  }
  return true;
}

// Appends the corners after the stretch's first: from each corner on, the next is the farthest
// two-decimal position that a straight line can reach within the bands.
void fitStretch(const SampledStretch& stretch, const Rgb& startColor, int startPlace,
                std::vector<SrgbCorner>& corners) {
  int start = 0;
  Levels color = levelsOf(startColor);
  while (start < stretch.count()) {
    Reals least;
    Reals most;
    least.fill(-std::numeric_limits<double>::infinity());
    most.fill(std::numeric_limits<double>::infinity());
    int next = -1;
    Levels nextColor{};
    for (int j = start + 1; j <= stretch.count(); ++j) {
      const auto length = static_cast<double>(j - start);
      bool open = true;
      for (std::size_t c = 0; c < 3; ++c) {
        least[c] = std::max(least[c], (stretch.curve(j)[c] - kLevel - color[c]) / length);
        most[c] = std::min(most[c], (stretch.curve(j)[c] + kLevel - color[c]) / length);
        open = open && least[c] <= most[c] + 1e-12;
      }
      if (!open) {
        break;
      }
      Levels candidate{};
      if (j % stretch.steps() == 0 &&
          cornerColor(stretch, j, color, start, least, most, candidate)) {
        next = j;
        nextColor = candidate;
      }
    }
    if (next < 0) {
      // The curve turns faster than corners a hundredth of a percent apart can follow.
      next = std::min(start + stretch.steps(), stretch.count());
      for (std::size_t c = 0; c < 3; ++c) {
        nextColor[c] = static_cast<int>(std::lround(stretch.curve(next)[c]));
      }
    }
    corners.push_back({rgbOf(nextColor), startPlace + next / stretch.steps()});
    start = next;
    color = nextColor;
  }
}

}  // namespace

std::vector<SrgbCorner> fitSrgbLine(const std::vector<PlacedStop>& stops, BlendSpace space) {
  const GradientSampler sampler(stops, space);
  std::vector<SrgbCorner> corners;
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    const int startPlace = cornerPlace(stops[i].position);
    const int endPlace = cornerPlace(stops[i + 1].position);
    if (endPlace <= startPlace) {
      continue;
    }
    const SrgbCorner first{stops[i].color, startPlace};
    if (corners.empty() || corners.back() != first) {
      corners.push_back(first);
    }
    fitStretch(SampledStretch(sampler, stops[i], stops[i + 1], startPlace, endPlace),
               stops[i].color, startPlace, corners);
  }
  return corners;
}

}  // namespace tintaro
