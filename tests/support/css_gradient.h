#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tintaro::test {

// A colour stop as a stylesheet writes it: the colour's text and, where written, its position.
struct WrittenStop {
  std::string color;
  std::optional<double> percent;
};

// One `linear-gradient(...)` of a stylesheet: what comes before the stops ("to right",
// "to bottom in oklab") and the stops.
struct WrittenGradient {
  std::string head;
  std::vector<WrittenStop> stops;
};

// Every linear-gradient of a stylesheet, in order; a stop list it cannot read fails the test.
std::vector<WrittenGradient> writtenGradients(const std::string& css);

// Where a browser puts the stops, in percent (CSS Images 3, "color stop fixup"): the first at
// 0 and the last at 100 unless written, a position smaller than an earlier one raised to it,
// and each run without positions spread evenly between its neighbours.
std::vector<double> resolvedPercents(const std::vector<WrittenStop>& stops);

// The colour that a browser mixing in sRGB draws at position t (0 to 1) of a gradient of
// #RRGGBB stops, before rounding; at a hard edge the later stop's side.
std::array<double, 3> srgbColorAt(const WrittenGradient& gradient, double t);

}  // namespace tintaro::test
