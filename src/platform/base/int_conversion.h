#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintaro {

// The value of a hexadecimal digit of either case, or -1 for any other character.
int hexDigitValue(char c);
// The upper-case hexadecimal digit of `value`, which must lie in 0 to 15.
char hexDigit(int value);

// The strict integer conversion: optional leading spaces, then a signed decimal number in the
// 32-bit range, or a hexadecimal number after "$", "0x", "0X", "x" or "X" that fits in 32 bits
// (values from 2^31 on wrap to negative). Nothing may follow the digits.
std::optional<std::int32_t> tryStrToInt(std::string_view text);

// As tryStrToInt, but a text that does not convert raises ConvertError naming the text.
std::int32_t strToInt(std::string_view text);

// The decimal form of a number, independent of the locale.
std::string intToStr(std::int64_t value);

}  // namespace tintaro
