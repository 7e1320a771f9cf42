// The strict integer conversion against a reference written another way: digit counts and
// text comparison instead of arithmetic with overflow checks.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/base/errors.h"
#include "platform/base/int_conversion.h"

namespace tintaro::fuzz {
namespace {

// Both cases count, so "$ff", "0xFF" and "xAb" are all read as hex digits.
bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Empty text passes, so each caller refuses empty digits before calling this.
bool allOf(std::string_view text, bool (*accepted)(char)) {
  for (const char c : text) {
    if (!accepted(c)) {
      return false;
    }
  }
  return true;
}

// One digit is always kept, so "000" becomes "0" rather than empty, and the length that follows
// counts only significant digits.
std::string_view withoutLeadingZeros(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') {
    digits.remove_prefix(1);
  }
  return digits;
}

std::optional<std::int32_t> referenceHex(std::string_view digits) {
  if (digits.empty() || !allOf(digits, isHexDigit)) {
    return std::nullopt;
  }
  digits = withoutLeadingZeros(digits);
  // More than eight significant hex digits cannot fit in 32 bits; eight always fit unsigned, and
  // the cast wraps the upper half to negative, so "FFFFFFFF" gives -1.
  if (digits.size() > 8) {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  for (const char c : digits) {
    value = value * 16 + static_cast<std::uint32_t>(hexDigitValue(c));
  }
  return static_cast<std::int32_t>(value);
}

// Only decimal takes a sign: "-$10" reaches here with "$10" and is refused.
std::optional<std::int32_t> referenceDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || !allOf(text, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  text = withoutLeadingZeros(text);
  // Equal lengths of digits compare as numbers when they compare as text.
  const std::string_view limit = negative ? "2147483648" : "2147483647";
  // "-2147483648" matches its limit exactly and passes; "+2147483648" equals neither
  // length-shorter nor text-smaller than "2147483647" and is refused.
  if (text.size() > limit.size() || (text.size() == limit.size() && text > limit)) {
    return std::nullopt;
  }
  // 64 bits hold 2147483648 before it is negated; in 32 bits it would overflow.
  std::int64_t value = 0;
  for (const char c : text) {
    value = value * 10 + (c - '0');
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<std::int32_t> reference(std::string_view text) {
  // Only leading spaces are skipped; a trailing space fails the digit check. All spaces leave
  // empty text, which the decimal reading refuses.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  // The prefixes are tried before the decimal reading, so "0x10" is hex 16, while "010" stays
  // decimal 10.
  for (const std::string_view prefix : {"$", "0x", "0X", "x", "X"}) {
    if (text.starts_with(prefix)) {
      return referenceHex(text.substr(prefix.size()));
    }
  }
  return referenceDecimal(text);
}

void checkText(std::string_view text) {
  const std::optional<std::int32_t> value = tryStrToInt(text);
  require(value == reference(text), "tryStrToInt differs from the reference");

  // Left empty when strToInt throws, so the comparison below also demands that it throws exactly
  // when tryStrToInt gives nothing.
  std::optional<std::int32_t> strict;
  try {
    strict = strToInt(text);
  } catch (const ConvertError& error) {
    // what() is a C string: the message shows the text up to its first zero byte.
    const std::string_view shown = text.substr(0, text.find('\0'));
    require(std::string_view(error.what()).find(shown) != std::string_view::npos,
            "ConvertError does not name the text");
  }
  require(strict == value, "strToInt throws other than exactly when tryStrToInt gives nothing");

  // Only accepted values are printed back, e.g. " +007" gives 7 and prints "7".
  if (value) {
    const std::string printed = intToStr(*value);
    require(tryStrToInt(printed) == value, "intToStr does not read back to the same value");
    require(printed == std::to_string(*value), "intToStr differs from the decimal form");
  }
}

// Eight input bytes also make a 64-bit number, which intToStr must print in full.
void checkNumber(const std::uint8_t* data, std::size_t size) {
  // Inputs shorter than eight bytes make no number and are skipped.
  if (size < sizeof(std::int64_t)) {
    return;
  }
  std::int64_t number = 0;
  std::memcpy(&number, data, sizeof number);
  require(intToStr(number) == std::to_string(number), "intToStr prints a 64-bit number wrongly");
}

}  // namespace
}  // namespace tintaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tintaro::fuzz::runChecks([&] {
    tintaro::fuzz::checkText(std::string_view(reinterpret_cast<const char*>(data), size));
    tintaro::fuzz::checkNumber(data, size);
    return 0;
  });
}
