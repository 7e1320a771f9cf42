/*
 * Reads the pieces of one line of a registry export: quoted strings, dwords, hex type prefixes and
 * comma-separated hex bytes. Each gives nothing for text that breaks the format, so the parser can
 * fail at that line. The functions keep no state of their own; the caller passes positions in and,
 * for readQuoted, gets back the position after the closing quote.
 */
#include "platform/system/registry/registry_text_tokens.h"

#include "platform/base/int_conversion.h"

namespace tintaro {

std::optional<std::string> readQuoted(std::string_view line, std::size_t& at) {
  std::string text;
  // Starts one past `at`, which holds the opening quote; a line that ends before any closing quote
  // gives nothing.
  for (std::size_t i = at + 1; i < line.size(); ++i) {
    if (line[i] == '"') {
      at = i + 1;
      return text;
    }
    if (line[i] == '\\') {
      // Only a doubled backslash and an escaped quote are escapes; any other backslash, or one at
      // the line's end, gives nothing.
      if (i + 1 >= line.size() || (line[i + 1] != '\\' && line[i + 1] != '"')) {
        return std::nullopt;
      }
      ++i;
    }
    text += line[i];
  }
  return std::nullopt;
}

std::string_view skipBlanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

bool endsData(std::string_view rest) {
  rest = skipBlanks(rest);
  return rest.empty() || rest.front() == ';';
}

std::optional<std::string> readDword(std::string_view digits) {
  // At most eight digits fill 32 bits, so no shift loses a digit.
  if (digits.empty() || digits.size() > 8) {
    return std::nullopt;
  }
  std::uint32_t number = 0;
  for (const char c : digits) {
    const int digit = hexDigitValue(c);
    if (digit < 0) {
      return std::nullopt;
    }
    number = (number << 4) | static_cast<std::uint32_t>(digit);
  }
  std::string bytes;
  // Least significant byte first: "1a" gives 1a 00 00 00.
  for (int shift = 0; shift < 32; shift += 8) {
    bytes += static_cast<char>((number >> shift) & 0xFF);
  }
  return bytes;
}

std::optional<HexPrefix> readHexPrefix(std::string_view data) {
  constexpr std::uint32_t kBinary = 3;
  if (data.starts_with("hex:")) {
    return HexPrefix{kBinary, 4};
  }
  if (!data.starts_with("hex(")) {
    return std::nullopt;
  }
  // One to eight digits: every 32-bit type, and no more.
  const std::size_t close = data.find("):");
  // `close` counts from the start of "hex(", so 5 means one digit and 12 means eight; "hex(7):"
  // has `close` 5 and a prefix length of 7.
  if (close == std::string_view::npos || close < 5 || close > 12) {
    return std::nullopt;
  }
  HexPrefix prefix{0, close + 2};
  for (const char c : data.substr(4, close - 4)) {
    const int digit = hexDigitValue(c);
    if (digit < 0) {
      return std::nullopt;
    }
    prefix.type = (prefix.type << 4) | static_cast<std::uint32_t>(digit);
  }
  return prefix;
}

std::optional<bool> readHexBytes(std::string_view part, bool firstLine, std::string& bytes) {
  std::size_t at = 0;
  bool anyByte = false;
  bool afterComma = false;
  // Each byte needs two digits; a lone digit, as in "a,", gives nothing.
  while (at < part.size() && hexDigitValue(part[at]) >= 0) {
    if (at + 1 >= part.size() || hexDigitValue(part[at + 1]) < 0) {
      return std::nullopt;
    }
    bytes += static_cast<char>(hexDigitValue(part[at]) * 16 + hexDigitValue(part[at + 1]));
    anyByte = true;
    at += 2;
    // A byte not followed by a comma ends the list, so "01,02" stops after 02 and only a comment
    // or nothing may follow.
    afterComma = at < part.size() && part[at] == ',';
    if (!afterComma) {
      break;
    }
    ++at;
  }
  const std::string_view rest = skipBlanks(part.substr(at));
  if (rest.starts_with('\\')) {
    // A continuation follows a comma, or stands alone after the type.
    const bool placed = anyByte ? afterComma : firstLine;
    if (!placed || !endsData(rest.substr(1))) {
      return std::nullopt;
    }
    return true;
  }
  // A first line with nothing after the type is an empty value, but a continuation line must hold
  // at least one byte.
  if ((!anyByte && !firstLine) || !endsData(rest)) {
    return std::nullopt;
  }
  return false;
}

}  // namespace tintaro
