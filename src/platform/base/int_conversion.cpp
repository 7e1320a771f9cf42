/*
 * Converts between text and 32-bit integers without the locale. tryStrToInt strips leading spaces,
 * then picks hexadecimal by prefix or decimal otherwise, and both parsers return nothing for any
 * stray character. strToInt turns that nothing into a ConvertError, and intToStr writes a 64-bit
 * number with to_chars.
 */
#include "platform/base/int_conversion.h"

#include <charconv>

#include "platform/base/errors.h"

namespace tintaro {
namespace {

std::optional<std::int32_t> parseHex(std::string_view digits) {
  if (digits.empty()) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char c : digits) {
    const int digit = hexDigitValue(c);
    if (digit < 0) {
      return std::nullopt;
    }
    value = value * 16 + static_cast<std::uint64_t>(digit);
    // Checked after each digit, so the 64-bit sum cannot overflow. A value above FFFFFFFF fails
    // however many leading zeros it has, while FFFFFFFF passes and becomes -1 after the cast.
    if (value > 0xFFFFFFFFu) {
      return std::nullopt;
    }
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> parseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
    // 2^31 itself is let through so that "-2147483648" can be negated into range; "+2147483648"
    // then fails the check below.
    if (value > std::int64_t{1} << 31) {
      return std::nullopt;
    }
  }
  value = negative ? -value : value;
  if (value > INT32_MAX || value < INT32_MIN) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

char hexDigit(int value) {
  return "0123456789ABCDEF"[value];
}

std::optional<std::int32_t> tryStrToInt(std::string_view text) {
  // Only spaces are skipped; a leading tab or any trailing space makes the conversion fail.
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  for (const std::string_view prefix : {"$", "0x", "0X", "x", "X"}) {
    if (text.starts_with(prefix)) {
      return parseHex(text.substr(prefix.size()));
    }
  }
  return parseDecimal(text);
}

std::int32_t strToInt(std::string_view text) {
  if (const auto value = tryStrToInt(text)) {
    return *value;
  }
  throw ConvertError::notAnInteger(text);
}

std::string intToStr(std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace tintaro
