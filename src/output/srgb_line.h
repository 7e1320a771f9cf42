#pragma once

#include <vector>

#include "gradient/gradient_stops.h"

namespace tintaro {

// A corner of the line that a browser draws straight in sRGB from one corner to the next.
struct SrgbCorner {
  Rgb color;
  int place = 0;  // hundredths of a percent of the gradient line, 0 to 10000

  friend bool operator==(const SrgbCorner&, const SrgbCorner&) = default;
};

// The sRGB line that follows the gradient's continuous colours (GradientSampler::colorAt):
// at every position each channel of the line lies within one level of the gradient's colour
// there. Its corners sit at two-decimal positions: one at every stop, and between two stops as
// few as that needs, where the curve bends. Stops at one position make the line jump there, so
// a stop at 0 % hides the first colour and one at 100 % the second. A stretch shorter than a
// hundredth of a percent becomes such a jump.
std::vector<SrgbCorner> fitSrgbLine(const std::vector<PlacedStop>& stops, BlendSpace space);

}  // namespace tintaro
