#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "gradient/gradient_stops.h"
#include "gradient/gradient_table.h"

namespace tintaro {

// What a stylesheet needs of a gradient: its 256 colours, the stops and the space they were
// mixed in, and its direction.
struct CssGradient {
  std::array<Rgb, kGradientSize> colors;
  std::vector<PlacedStop> stops;  // from the first code at 0 to the second at 1
  BlendSpace space = BlendSpace::Srgb;
  bool vertical = false;
};

// A valid CSS class name from a file name: its base name without folders and without its last
// extension; a byte that cannot stand in an identifier (ASCII other than letters, digits, "-"
// and "_", or no part of a well-formed UTF-8 character) becomes "-", and a name that does not
// begin with a letter, "_" or a non-ASCII character gets a leading "_".
std::string cssClassName(std::string_view fileName);

// The entries that become the sRGB stops: the first, the last, and between them as few as the
// greedy fit needs so that no entry lies more than one level, in any channel, from the straight
// line between the stops around it, the line a browser draws in sRGB.
std::vector<int> fitCssStops(const std::array<Rgb, kGradientSize>& colors);

// Where on the element an entry's colour belongs, in percent of the gradient line: entry j
// covers the j-th of 256 equal parts, as in the picture, so its stop sits in that part's
// middle. A stop at table position u (0 to 1) lies where entry 255 * u would.
double cssPercent(double tablePosition);

// The stylesheet, one rule for `.className`: the middle entry as background colour, the
// gradient from sRGB stops, and for OKLab or OKLCH a second image from the stops themselves
// mixed by the browser in that space, which browsers that know it use instead; in OKLCH a
// stretch between a grey and a colour carries six more stops from the program's own mix, at
// 1/64 to 1/2 of the way from the grey. Lines end in LF.
std::string buildStylesheet(std::string_view className, const CssGradient& gradient);

}  // namespace tintaro
