// The colour-code conversions: html2Color against a reference reading of the code, and the
// round trips in both directions.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "gradient/color_codes.h"
#include "platform/base/errors.h"
#include "platform/base/int_conversion.h"

namespace tintaro::fuzz {
namespace {

// The six characters the conversion reads: the first six, zeros filled in on the left.
std::string filledCode(std::string_view code) {
  const std::string_view used = code.substr(0, 6);
  return std::string(6 - used.size(), '0') + std::string(used);
}

std::optional<TColor> referenceColor(std::string_view code) {
  const std::string filled = filledCode(code);
  int digits[6];
  for (std::size_t i = 0; i < 6; ++i) {
    digits[i] = hexDigitValue(filled[i]);
    if (digits[i] < 0) {
      return std::nullopt;
    }
  }
  const auto pair = [&](std::size_t at) {
    return static_cast<std::uint8_t>(digits[at] * 16 + digits[at + 1]);
  };
  return rgb(pair(0), pair(2), pair(4));
}

std::string upperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'f') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

void checkCode(std::string_view code) {
  std::optional<TColor> color;
  try {
    color = html2Color(code);
  } catch (const ConvertError&) {
  }
  require(color == referenceColor(code), "html2Color differs from the reference");
  if (color) {
    require(color2Html(*color) == upperCase(filledCode(code)),
            "color2Html does not give back the code read");
  }
}

// Any 32-bit colour value prints as six upper-case digits that read back to the plain colour
// it stands for.
void checkColor(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(TColor)) {
    return;
  }
  TColor color = 0;
  std::memcpy(&color, data, sizeof color);
  const std::string code = color2Html(color);
  require(code.size() == 6, "color2Html does not give six characters");
  for (const char c : code) {
    require((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'),
            "color2Html gives a character that is no upper-case hex digit");
  }
  require(html2Color(code) == (colorToRgb(color) & 0xFFFFFFu),
          "color2Html does not read back to the colour");
}

}  // namespace
}  // namespace tintaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tintaro::fuzz::runChecks([&] {
    tintaro::fuzz::checkCode(std::string_view(reinterpret_cast<const char*>(data), size));
    tintaro::fuzz::checkColor(data, size);
    return 0;
  });
}
