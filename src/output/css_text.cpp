#include "output/css_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "gradient/color_spaces.h"
#include "output/srgb_line.h"
#include "output/stylesheet_stops.h"
#include "platform/base/int_conversion.h"

namespace tintaro {
namespace {

bool isAsciiIdentifierByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// The length of the well-formed UTF-8 character of two or more bytes at `i`, or 0.
std::size_t utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
    high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) {
    return 0;
  }
  for (std::size_t k = i + 2; k < i + length; ++k) {
    if (byte(k) < 0x80 || byte(k) > 0xBF) {
      return 0;
    }
  }
  return length;
}

std::string colorText(const Rgb& color) {
  std::string text = "#";
  for (const int channel : {color.red, color.green, color.blue}) {
    text += hexDigit(channel >> 4);
    text += hexDigit(channel & 0xF);
  }
  return text;
}

// A number with at most `decimals` places, without the locale and without trailing zeros.
std::string numberText(double value, int decimals) {
  char buffer[48];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  while (text.back() == '0') {
    text.pop_back();
  }
  if (text.back() == '.') {
    text.pop_back();
  }
  return text;
}

double stopPlace(double position) {
  return position * 10000.0;
}

std::string direction(const CssGradient& gradient) {
  return gradient.vertical ? "to bottom" : "to right";
}

std::string srgbStops(const CssGradient& gradient) {
  std::vector<CssStop> stops;
  for (const SrgbCorner& corner : fitSrgbLine(gradient.stops, gradient.space)) {
    stops.push_back({colorText(corner.color), static_cast<double>(corner.place)});
  }
  return cssStopList(stops);
}

// A browser that mixes in OKLCH reads a colour's hue from its own conversion, and where the
// chroma is small that hue is not the colour's: Chromium drops the hue of a code with a chroma
// below about 0.02 (off-whites, near-blacks, tinted greys) and makes one up from rounding noise
// for a grey, which has none and follows its neighbour. Points of the program's own curve near
// such an end, written exactly in oklch() with their hue, leave the browser only a short
// stretch of little chroma to get wrong.
constexpr double kFaintChroma = 0.05;
constexpr double kHoldFractions[] = {1.0 / 64, 1.0 / 32, 1.0 / 16, 1.0 / 8, 1.0 / 4, 1.0 / 2};

// Two hues almost opposite each other leave the shorter arc to the last bits of the browser's
// arithmetic; the curve's middle, written exactly, settles it.
constexpr double kOppositeMargin = 1.0;

std::string oklchText(const Oklch& color) {
  return "oklch(" + numberText(color.lightness, 6) + " " + numberText(color.chroma, 6) + " " +
         numberText(color.hue, 4) + ")";
}

// The places of the curve's points that the stretch from `from` to `to` needs written.
std::vector<double> heldPlaces(const PlacedStop& from, const PlacedStop& to) {
  const Oklch start = oklabToOklch(rgbToOklab(from.color));
  const Oklch end = oklabToOklch(rgbToOklab(to.color));
  std::vector<double> fractions;
  if (!start.hasHue && !end.hasHue) {
    return {};
  }
  for (const double fraction : kHoldFractions) {
    if (start.chroma < kFaintChroma) {
      fractions.push_back(fraction);
    }
    if (end.chroma < kFaintChroma) {
      fractions.push_back(1.0 - fraction);
    }
  }
  if (start.hasHue && end.hasHue &&
      std::abs(std::abs(end.hue - start.hue) - 180.0) < kOppositeMargin) {
    fractions.push_back(0.5);
  }
  const double first = std::round(stopPlace(from.position));
  const double last = std::round(stopPlace(to.position));
  std::vector<double> places;
  for (const double fraction : fractions) {
    const double place =
        std::round(stopPlace(from.position + fraction * (to.position - from.position)));
    if (place > first && place < last) {
      places.push_back(place);
    }
  }
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  return places;
}

std::string perceptualStops(const CssGradient& gradient) {
  const std::vector<PlacedStop>& placed = gradient.stops;
  std::optional<GradientSampler> sampler;
  if (gradient.space == BlendSpace::Oklch) {
    sampler.emplace(placed, gradient.space);
  }
  std::vector<CssStop> stops;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    stops.push_back({colorText(placed[i].color), stopPlace(placed[i].position)});
    if (!sampler || i + 1 == placed.size()) {
      continue;
    }
    for (const double place : heldPlaces(placed[i], placed[i + 1])) {
      stops.push_back({oklchText(sampler->oklchAt(place / 10000.0)), place});
    }
  }
  return cssStopList(stops);
}

}  // namespace

std::string cssClassName(std::string_view fileName) {
  std::string_view base = fileName.substr(fileName.rfind('/') + 1);
  const std::size_t dot = base.rfind('.');
  if (dot != std::string_view::npos && dot > 0) {
    base = base.substr(0, dot);
  }
  std::string name;
  for (std::size_t i = 0; i < base.size();) {
    const auto c = static_cast<unsigned char>(base[i]);
    if (c < 0x80) {
      name += isAsciiIdentifierByte(c) ? base[i] : '-';
      ++i;
    } else if (const std::size_t length = utf8Length(base, i); length > 0) {
      name += base.substr(i, length);
      i += length;
    } else {
      name += '-';
      ++i;
    }
  }
  const auto first = name.empty() ? 0 : static_cast<unsigned char>(name.front());
  const bool startsIdentifier = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') ||
                                first == '_' || first >= 0x80;
  return startsIdentifier ? name : "_" + name;
}

std::string buildStylesheet(std::string_view className, const CssGradient& gradient) {
  std::string text = "." + std::string(className) + " {\n";
  text += "  background-color: " + colorText(gradient.colors[kGradientSize / 2]) + ";\n";
  text +=
      "  background-image: linear-gradient(" + direction(gradient) + srgbStops(gradient) + ");\n";
  if (gradient.space != BlendSpace::Srgb) {
    text += "  background-image: linear-gradient(" + direction(gradient) + " in " +
            (gradient.space == BlendSpace::Oklab ? "oklab" : "oklch") + perceptualStops(gradient) +
            ");\n";
  }
  text += "}\n";
  return text;
}

}  // namespace tintaro
