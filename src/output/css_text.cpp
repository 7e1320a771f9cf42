#include "output/css_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "gradient/color_spaces.h"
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

// The entries' own positions are multiples of 1/1.28 and come out exactly in seven places.
std::string percentText(double percent) {
  return numberText(percent, 7) + "%";
}

// Where a grey stop meets a coloured one, a browser that mixes in OKLCH may take a hue for the
// grey from rounding noise, against the rule that a grey has none and follows its neighbour,
// and swing the whole stretch through that hue. Stops on the program's own curve close to the
// grey, written exactly in oklch(), leave such a browser only a short stretch of little chroma
// to get wrong, and change nothing for a browser that keeps the rule.
constexpr double kAnchorFractions[] = {1.0 / 64, 1.0 / 32, 1.0 / 16, 1.0 / 8, 1.0 / 4, 1.0 / 2};

void appendStop(std::string& text, const std::string& color, double position) {
  text += ", " + color + " " + percentText(cssPercent(position));
}

// The grey's lightness and chroma blended towards the colour, at the colour's hue.
void appendAnchors(std::string& text, const PlacedStop& grey, const PlacedStop& colour) {
  const Oklch from = oklabToOklch(rgbToOklab(grey.color));
  const Oklch to = oklabToOklch(rgbToOklab(colour.color));
  std::vector<double> fractions(std::begin(kAnchorFractions), std::end(kAnchorFractions));
  if (grey.position > colour.position) {
    std::reverse(fractions.begin(), fractions.end());
  }
  for (const double fraction : fractions) {
    const double lightness = from.lightness + fraction * (to.lightness - from.lightness);
    const double chroma = from.chroma + fraction * (to.chroma - from.chroma);
    const double position = grey.position + fraction * (colour.position - grey.position);
    appendStop(text,
               "oklch(" + numberText(lightness, 6) + " " + numberText(chroma, 6) + " " +
                   numberText(to.hue, 4) + ")",
               position);
  }
}

void appendPerceptualStops(std::string& text, const CssGradient& gradient) {
  const std::vector<PlacedStop>& stops = gradient.stops;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    appendStop(text, colorText(stops[i].color), stops[i].position);
    if (gradient.space != BlendSpace::Oklch || i + 1 == stops.size() ||
        stops[i].position >= stops[i + 1].position) {
      continue;
    }
    const bool firstHasHue = oklabToOklch(rgbToOklab(stops[i].color)).hasHue;
    const bool secondHasHue = oklabToOklch(rgbToOklab(stops[i + 1].color)).hasHue;
    if (firstHasHue != secondHasHue) {
      appendAnchors(text, firstHasHue ? stops[i + 1] : stops[i],
                    firstHasHue ? stops[i] : stops[i + 1]);
    }
  }
}

bool onLine(const std::array<Rgb, kGradientSize>& colors, int from, int to) {
  const Rgb& a = colors[static_cast<std::size_t>(from)];
  const Rgb& b = colors[static_cast<std::size_t>(to)];
  for (int k = from + 1; k < to; ++k) {
    const Rgb& c = colors[static_cast<std::size_t>(k)];
    const double fraction = static_cast<double>(k - from) / (to - from);
    const auto near = [fraction](int start, int end, int value) {
      return std::abs(start + fraction * (end - start) - value) <= 1.0 + 1e-9;
    };
    if (!near(a.red, b.red, c.red) || !near(a.green, b.green, c.green) ||
        !near(a.blue, b.blue, c.blue)) {
      return false;
    }
  }
  return true;
}

// Entry j's place: the middle of the j-th of 256 parts, (2j + 1) * 25 / 128 percent.
double entryPercent(int entry) {
  return (2.0 * entry + 1.0) * 25.0 / 128.0;
}

std::string direction(const CssGradient& gradient) {
  return gradient.vertical ? "to bottom" : "to right";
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

std::vector<int> fitCssStops(const std::array<Rgb, kGradientSize>& colors) {
  std::vector<int> stops{0};
  int from = 0;
  while (from < kGradientSize - 1) {
    int to = from + 1;
    while (to + 1 < kGradientSize && onLine(colors, from, to + 1)) {
      ++to;
    }
    stops.push_back(to);
    from = to;
  }
  return stops;
}

double cssPercent(double tablePosition) {
  return (255.0 * tablePosition + 0.5) / 256.0 * 100.0;
}

std::string buildStylesheet(std::string_view className, const CssGradient& gradient) {
  std::string text = "." + std::string(className) + " {\n";
  text += "  background-color: " + colorText(gradient.colors[kGradientSize / 2]) + ";\n";
  text += "  background-image: linear-gradient(" + direction(gradient);
  for (const int entry : fitCssStops(gradient.colors)) {
    text += ", " + colorText(gradient.colors[static_cast<std::size_t>(entry)]) + " " +
            percentText(entryPercent(entry));
  }
  text += ");\n";
  if (gradient.space != BlendSpace::Srgb) {
    text += "  background-image: linear-gradient(" + direction(gradient) + " in " +
            (gradient.space == BlendSpace::Oklab ? "oklab" : "oklch");
    appendPerceptualStops(text, gradient);
    text += ");\n";
  }
  text += "}\n";
  return text;
}

}  // namespace tintaro
