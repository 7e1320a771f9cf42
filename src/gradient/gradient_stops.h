#pragma once

#include <optional>
#include <vector>

#include "gradient/color_spaces.h"

namespace tintaro {

// The space in which the colours between two stops are mixed.
enum class BlendSpace { Srgb, Oklab, Oklch };

// A colour stop between the first colour (at 0) and the second (at 1); without a position it
// is spread between its neighbours.
struct ColorStop {
  Rgb color;
  std::optional<double> position;  // 0 to 1
};

// How a gradient is made beyond its two colour codes. The default, sRGB with no stop between
// the two codes, is the classic table.
struct GradientOptions {
  BlendSpace space = BlendSpace::Srgb;
  std::vector<ColorStop> stops;

  bool isClassic() const { return space == BlendSpace::Srgb && stops.empty(); }
};

// The most stops between the two codes: with the two codes themselves that is one stop for
// every entry of the 256-entry table, and each further one could never show.
inline constexpr int kMaxExtraStops = 254;

struct PlacedStop {
  Rgb color;
  double position;
};

// Positions for a list of stops whose first and last have one: a position smaller than an
// earlier one counts as that one, and each run of stops without one is spread evenly between
// the positions around it.
std::vector<double> fixUpPositions(const std::vector<std::optional<double>>& positions);

// The first colour at 0, the stops, the second colour at 1, with their positions fixed up.
std::vector<PlacedStop> placeStops(const Rgb& first, const std::vector<ColorStop>& stops,
                                   const Rgb& second);

// The colours along a list of placed stops (positions non-decreasing, from 0 to 1), mixed in
// one space. Where two stops share a position the colour jumps there, and that position
// belongs to the later stop, as a browser draws it.
class GradientSampler {
 public:
  GradientSampler(std::vector<PlacedStop> stops, BlendSpace space);

  // The colour at position t (0 to 1) and which stop begins its stretch.
  Rgb colorAt(double t) const;
  // The same colour before rounding, so that a picture may spread the rounding over its pixels.
  RgbLevels levelsAt(double t) const;
  std::size_t stretchAt(double t) const;

  // For a sampler that mixes in OKLCH: the colour at position t before it is turned into
  // 8-bit sRGB, so that a stylesheet can name a point of the curve exactly.
  Oklch oklchAt(double t) const;

 private:
  // The stretch that position t lies in and how far along it, or no stretch where t shows a
  // stop's own colour.
  struct Place {
    std::size_t from;
    double fraction;
  };
  std::optional<Place> placeOf(double t) const;
  Rgb blend(std::size_t from, double fraction) const;
  RgbLevels blendLevels(std::size_t from, double fraction) const;
  Oklab mixedLab(std::size_t from, double fraction) const;

  std::vector<PlacedStop> m_stops;
  BlendSpace m_space;
  std::vector<Oklab> m_labs;
  std::vector<Oklch> m_lchs;
};

}  // namespace tintaro
