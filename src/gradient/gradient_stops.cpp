/*
 * Places colour stops on 0 to 1 and samples colours between them. fixUpPositions turns optional
 * positions into a non-decreasing list, and placeStops adds the two end colours at 0 and 1.
 * GradientSampler converts each stop to OKLab, and for OKLCH also to polar form, once at
 * construction. For a position t it finds the stretch by binary search and mixes the two stops
 * around it, either as sRGB channels or in OKLab or OKLCH before converting back.
 */
#include "gradient/gradient_stops.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tintaro {
namespace {

double mix(double from, double to, double fraction) {
  return from + fraction * (to - from);
}

// Halves round up: 127.5 gives 128.
int nearestLevel(double level) {
  return static_cast<int>(std::floor(level + 0.5));
}

// Hues are blended along the shorter arc of the circle; a colour without hue takes the
// other's, so that blending towards grey or white keeps the colour's hue.
Oklch mixPolar(const Oklch& from, const Oklch& to, double fraction) {
  // The result has a hue if either side has one; lightness and chroma mix linearly.
  Oklch mixed{mix(from.lightness, to.lightness, fraction), mix(from.chroma, to.chroma, fraction),
              0.0, from.hasHue || to.hasHue};
  if (from.hasHue && to.hasHue) {
    double start = from.hue;
    double end = to.hue;
    // Example: from 350 to 10 gives -340, so end becomes 370; halfway is 360, and fmod gives 0.
    if (end - start > 180.0) {
      start += 360.0;
    } else if (end - start < -180.0) {
      end += 360.0;
    }
    mixed.hue = std::fmod(mix(start, end, fraction), 360.0);
  } else if (from.hasHue) {
    mixed.hue = from.hue;
  } else if (to.hasHue) {
    mixed.hue = to.hue;
  }
  return mixed;
}

}  // namespace

std::vector<double> fixUpPositions(const std::vector<std::optional<double>>& positions) {
  std::vector<std::optional<double>> fixed = positions;
  if (fixed.empty()) {
    return {};
  }
  // With both ends known, each gap has a known position on either side, so the search at 474 stops
  // and result[i - 1] exists.
  if (!fixed.front()) {
    fixed.front() = 0.0;
  }
  if (!fixed.back()) {
    fixed.back() = 1.0;
  }
  // For example, {0, 0.6, 0.4, 1} becomes {0, 0.6, 0.6, 1}.
  double largest = -std::numeric_limits<double>::infinity();
  for (auto& position : fixed) {
    if (position) {
      position = std::max(*position, largest);
      largest = *position;
    }
  }
  std::vector<double> result(fixed.size());
  std::size_t i = 0;
  while (i < fixed.size()) {
    if (fixed[i]) {
      result[i] = *fixed[i];
      ++i;
      continue;
    }
    std::size_t next = i;
    while (!fixed[next]) {
      ++next;
    }
    const double before = result[i - 1];
    const double after = *fixed[next];
    // For example, {0, none, none, 0.9}: parts is 3, so the gaps get 0.3 and 0.6.
    const auto parts = static_cast<double>(next - i + 1);
    for (std::size_t k = i; k < next; ++k) {
      result[k] = before + (after - before) * static_cast<double>(k - i + 1) / parts;
    }
    i = next;
  }
  return result;
}

std::vector<PlacedStop> placeStops(const Rgb& first, const std::vector<ColorStop>& stops,
                                   const Rgb& second) {
  // The ends take fixed[0] and fixed.back(), so stop i sits at fixed[i + 1].
  std::vector<std::optional<double>> positions{0.0};
  for (const ColorStop& stop : stops) {
    positions.push_back(stop.position);
  }
  positions.emplace_back(1.0);
  const std::vector<double> fixed = fixUpPositions(positions);
  std::vector<PlacedStop> placed{{first, fixed.front()}};
  for (std::size_t i = 0; i < stops.size(); ++i) {
    placed.push_back({stops[i].color, fixed[i + 1]});
  }
  placed.push_back({second, fixed.back()});
  return placed;
}

GradientSampler::GradientSampler(std::vector<PlacedStop> stops, BlendSpace space)
    : m_stops(std::move(stops)), m_space(space) {
  // sRGB mixes straight from m_stops, so m_labs and m_lchs stay empty. m_lchs is filled only for
  // OKLCH, which oklchAt indexes.
  if (m_space == BlendSpace::Srgb) {
    return;
  }
  for (const PlacedStop& stop : m_stops) {
    m_labs.push_back(rgbToOklab(stop.color));
    if (m_space == BlendSpace::Oklch) {
      m_lchs.push_back(oklabToOklch(m_labs.back()));
    }
  }
}

std::size_t GradientSampler::stretchAt(double t) const {
  // The first stop beyond t, so where stops share a position the last of them wins: positions {0,
  // 0.5, 0.5, 1} and t = 0.5 give index 2.
  const auto after =
      std::upper_bound(m_stops.begin(), m_stops.end(), t,
                       [](double value, const PlacedStop& stop) { return value < stop.position; });
  if (after == m_stops.begin()) {
    return 0;
  }
  return static_cast<std::size_t>(after - m_stops.begin()) - 1;
}

std::optional<GradientSampler::Place> GradientSampler::placeOf(double t) const {
  const std::size_t from = stretchAt(t);
  // t at or past the last stop has no next stop. Otherwise the next stop lies beyond t, so the
  // divisor below is never zero, even for shared positions.
  if (from + 1 >= m_stops.size()) {
    return std::nullopt;
  }
  const double start = m_stops[from].position;
  const double fraction = (t - start) / (m_stops[from + 1].position - start);
  // At a stop itself its own colour, untouched by any round trip through another space.
  if (fraction <= 0.0) {
    return std::nullopt;
  }
  return Place{from, fraction};
}

Rgb GradientSampler::colorAt(double t) const {
  const auto place = placeOf(t);
  return place ? blend(place->from, place->fraction) : m_stops[stretchAt(t)].color;
}

RgbLevels GradientSampler::levelsAt(double t) const {
  const auto place = placeOf(t);
  if (!place) {
    const Rgb& color = m_stops[stretchAt(t)].color;
    return {static_cast<double>(color.red), static_cast<double>(color.green),
            static_cast<double>(color.blue)};
  }
  return blendLevels(place->from, place->fraction);
}

Oklab GradientSampler::mixedLab(std::size_t from, double fraction) const {
  if (m_space == BlendSpace::Oklch) {
    return oklchToOklab(mixPolar(m_lchs[from], m_lchs[from + 1], fraction));
  }
  const Oklab& p = m_labs[from];
  const Oklab& q = m_labs[from + 1];
  return {mix(p.lightness, q.lightness, fraction), mix(p.a, q.a, fraction),
          mix(p.b, q.b, fraction)};
}

Oklch GradientSampler::oklchAt(double t) const {
  const auto place = placeOf(t);
  return place ? mixPolar(m_lchs[place->from], m_lchs[place->from + 1], place->fraction)
               : m_lchs[stretchAt(t)];
}

Rgb GradientSampler::blend(std::size_t from, double fraction) const {
  if (m_space == BlendSpace::Srgb) {
    const RgbLevels levels = blendLevels(from, fraction);
    // sRGB rounds its own linear mix, while OKLab and OKLCH round inside oklabToRgb.
    return {nearestLevel(levels.red), nearestLevel(levels.green), nearestLevel(levels.blue)};
  }
  return oklabToRgb(mixedLab(from, fraction));
}

RgbLevels GradientSampler::blendLevels(std::size_t from, double fraction) const {
  if (m_space == BlendSpace::Srgb) {
    const Rgb& a = m_stops[from].color;
    const Rgb& b = m_stops[from + 1].color;
    return {mix(a.red, b.red, fraction), mix(a.green, b.green, fraction),
            mix(a.blue, b.blue, fraction)};
  }
  return oklabToRgbLevels(mixedLab(from, fraction));
}

}  // namespace tintaro
