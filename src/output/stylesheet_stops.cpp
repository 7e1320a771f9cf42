#include "output/stylesheet_stops.h"

#include <cmath>
#include <cstddef>

namespace tintaro {
namespace {

constexpr long long kHundredPercent = 10000;

// A stop is left without a position only where the browser then puts it exactly where it
// belongs; this leaves room for nothing but the rounding of the arithmetic.
constexpr double kSamePlace = 1e-6;

std::string percentText(long long hundredths) {
  std::string text = std::to_string(hundredths / 100);
  const long long rest = hundredths % 100;
  if (rest != 0) {
    text += '.';
    text += static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0) {
      text += static_cast<char>('0' + rest % 10);
    }
  }
  return text + "%";
}

// Whether the stops strictly between `from` and `to` lie where the browser spreads them when
// only those two have positions.
bool spreadFits(const std::vector<CssStop>& stops, const std::vector<long long>& written,
                std::size_t from, std::size_t to) {
  const auto start = static_cast<double>(written[from]);
  const auto end = static_cast<double>(written[to]);
  for (std::size_t k = from + 1; k < to; ++k) {
    const double spread =
        start + (end - start) * static_cast<double>(k - from) / static_cast<double>(to - from);
    if (std::abs(spread - stops[k].place) > kSamePlace) {
      return false;
    }
  }
  return true;
}

// Which stops need their position written. The first and the last need it only away from the
// line's ends; between them, from each written stop on, the next one written is the farthest
// that leaves the browser to place every stop in between correctly.
std::vector<bool> positionsToWrite(const std::vector<CssStop>& stops,
                                   const std::vector<long long>& written) {
  const std::size_t count = stops.size();
  std::vector<bool> write(count, false);
  if (count < 2) {
    return write;
  }
  write.front() = written.front() != 0;
  write.back() = written.back() != kHundredPercent;
  std::size_t from = 0;
  while (from + 1 < count) {
    std::size_t next = from + 1;
    const double step = stops[from + 1].place - static_cast<double>(written[from]);
    for (std::size_t to = from + 2; to < count; ++to) {
      // Stops in between that are not evenly spaced fit no spread, however far it reaches.
      if (to > from + 2 &&
          std::abs(stops[to - 1].place - stops[to - 2].place - step) > kSamePlace) {
        break;
      }
      if (spreadFits(stops, written, from, to)) {
        next = to;
      }
    }
    if (next + 1 < count) {
      write[next] = true;
    }
    from = next;
  }
  return write;
}

}  // namespace

std::string cssStopList(const std::vector<CssStop>& stops) {
  std::vector<long long> written;
  written.reserve(stops.size());
  for (const CssStop& stop : stops) {
    written.push_back(std::llround(stop.place));
  }
  const std::vector<bool> write = positionsToWrite(stops, written);
  std::string text;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    text += ", " + stops[i].color;
    if (write[i]) {
      text += " " + percentText(written[i]);
    }
  }
  return text;
}

}  // namespace tintaro
