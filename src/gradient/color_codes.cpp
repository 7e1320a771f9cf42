/*
 * Converts colour codes to colour values and back: a code is reordered into blue, green, red
 * hexadecimal for strToInt, and a value is spelled back digit by digit.
 */
#include "gradient/color_codes.h"

#include <string>

#include "platform/base/int_conversion.h"

namespace tintaro {

TColor html2Color(std::string_view code) {
  std::string filled(code.substr(0, 6));
  // For example, "A3F" becomes "000A3F" and then "$003F0A00".
  filled.insert(0, 6 - filled.size(), '0');
  std::string rearranged = "$00";
  rearranged += filled.substr(4, 2);
  rearranged += filled.substr(2, 2);
  rearranged += filled.substr(0, 2);
  return static_cast<TColor>(strToInt(rearranged));
}

std::string color2Html(TColor color) {
  const TColor plain = colorToRgb(color);
  std::string code(6, '0');
  const std::uint8_t channels[] = {redOf(plain), greenOf(plain), blueOf(plain)};
  for (std::size_t i = 0; i < 3; ++i) {
    code[2 * i] = hexDigit(channels[i] >> 4);
    code[2 * i + 1] = hexDigit(channels[i] & 0xF);
  }
  return code;
}

}  // namespace tintaro
