#include "gradient/gradient_table.h"

#include <cstdint>

#include "platform/base/int_conversion.h"

namespace tintaro {
namespace {

// Characters `first` and `first + 1` (counted from 0) of a code; a pair that runs past the
// end keeps what exists.
std::string pairAt(std::string_view code, std::size_t first) {
  if (first >= code.size()) {
    return {};
  }
  return std::string(code.substr(first, 2));
}

// The channel value that an end entry spells; anything that is not one or two hexadecimal
// digits counts 0.
int endValue(const std::string& entry) {
  int value = 0;
  for (const char c : entry) {
    const int digit = hexDigitValue(c);
    if (digit < 0) {
      return 0;
    }
    value = value * 16 + digit;
  }
  return value;
}

std::string hexPair(int value) {
  return {hexDigit(value >> 4), hexDigit(value & 0xF)};
}

void fillChannel(std::array<std::string, kGradientSize>& channel) {
  const int p0 = endValue(channel[0]);
  const int p255 = endValue(channel[kGradientSize - 1]);
  for (int i = 1; i < kGradientSize - 1; ++i) {
    // round(p0 + i * (p255 - p0) / 255) in integers; the exact value is never a half.
    const int n = (255 - i) * p0 + i * p255;
    const int value = (2 * n + 255) / 510;
    channel[static_cast<std::size_t>(i)] = hexPair(value);
  }
}

}  // namespace

std::string GradientTable::entry(int index) const {
  const auto i = static_cast<std::size_t>(index);
  return RedCodes[i] + GreenCodes[i] + BlueCodes[i];
}

Rgb tableColor(std::string_view code) {
  return {endValue(pairAt(code, 0)), endValue(pairAt(code, 2)), endValue(pairAt(code, 4))};
}

GradientTable buildGradientTable(std::string_view firstCode, std::string_view secondCode,
                                 const GradientOptions& options) {
  if (options.isClassic()) {
    return buildGradientTable(firstCode, secondCode);
  }
  const GradientSampler sampler(
      placeStops(tableColor(firstCode), options.stops, tableColor(secondCode)), options.space);
  GradientTable table;
  for (int j = 0; j < kGradientSize; ++j) {
    const auto i = static_cast<std::size_t>(j);
    const double t = j / 255.0;
    // Position 0 belongs to a stop placed there, if any, rather than to the first code.
    const bool firstCodeItself = j == 0 && sampler.stretchAt(t) == 0;
    if (firstCodeItself || j == kGradientSize - 1) {
      const std::string_view code = j == 0 ? firstCode : secondCode;
      table.RedCodes[i] = pairAt(code, 0);
      table.GreenCodes[i] = pairAt(code, 2);
      table.BlueCodes[i] = pairAt(code, 4);
      continue;
    }
    const Rgb color = sampler.colorAt(t);
    table.RedCodes[i] = hexPair(color.red);
    table.GreenCodes[i] = hexPair(color.green);
    table.BlueCodes[i] = hexPair(color.blue);
  }
  return table;
}

GradientTable buildGradientTable(std::string_view firstCode, std::string_view secondCode) {
  GradientTable table;
  const auto last = static_cast<std::size_t>(kGradientSize - 1);
  table.RedCodes[0] = pairAt(firstCode, 0);
  table.GreenCodes[0] = pairAt(firstCode, 2);
  table.BlueCodes[0] = pairAt(firstCode, 4);
  table.RedCodes[last] = pairAt(secondCode, 0);
  table.GreenCodes[last] = pairAt(secondCode, 2);
  table.BlueCodes[last] = pairAt(secondCode, 4);
  fillChannel(table.RedCodes);
  fillChannel(table.GreenCodes);
  fillChannel(table.BlueCodes);
  return table;
}

}  // namespace tintaro
