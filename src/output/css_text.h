#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "gradient/gradient_stops.h"
#include "gradient/gradient_table.h"

namespace tintaro {

// What a stylesheet needs of a gradient: its 256 colours (the middle one is the background
// colour), the stops and the space they are mixed in, and its direction.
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

// The stylesheet, one rule for `.className`: the middle entry as background colour, then the
// gradient as an sRGB line that follows the continuous curve (fitSrgbLine), and for OKLab or
// OKLCH a second image with the stops themselves, mixed by the browser in that space, which
// browsers that know it use instead. Positions are written as cssStopList writes them, so a
// stop at 0 % hides the first code and one at 100 % the second, as in CSS, and two stops at one
// position make a hard edge in both images. In OKLCH a stretch with an end of little chroma
// (below 0.05) carries six points of the program's curve at 1/64 to 1/2 of the way from that
// end, and one between hues less than a degree from opposite its middle, each written exactly
// in oklch() at a two-decimal position, so that no browser's reading of a faint hue or of the
// shorter arc decides the drawing. Lines end in LF.
std::string buildStylesheet(std::string_view className, const CssGradient& gradient);

}  // namespace tintaro
