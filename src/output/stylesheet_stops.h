#pragma once

#include <string>
#include <vector>

namespace tintaro {

// A colour stop of a written gradient: the colour's CSS text and where the stop belongs on the
// gradient line, in hundredths of a percent (0 to 10000).
struct CssStop {
  std::string color;
  double place = 0;
};

// The stops as they follow a gradient's direction, each after ", ". A position is written as
// a person writes one, rounded to at most two decimals ("30%", "12.5%", "33.33%"), and left out
// wherever the browser puts the stop there anyway: the first at 0 %, the last at 100 %, and
// those between two written positions evenly spread between them.
std::string cssStopList(const std::vector<CssStop>& stops);

}  // namespace tintaro
