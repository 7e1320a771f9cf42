/*
 * Reads the pieces of one line of a registry export without allocating state beyond the output.
 * Each reader returns nothing for malformed text, and a valid read moves a position or appends
 * bytes.
 */
#include "platform/registry_text_tokens.h"

#include "platform/int_conversion.h"

namespace tintaro {

std::optional<std::string> readQuoted(std::string_view line, std::size_t& at) {
  std::string text;
  // `at` must index the opening quote, because the scan starts one character past it.
  for (std::size_t i = at + 1; i < line.size(); ++i) {
    if (line[i] == '"') {
      at = i + 1;
      return text;
    }
    if (line[i] == '\\') {
      if (i + 1 >= line.size() || (line[i + 1] != '\\' && line[i + 1] != '"')) {
        return std::nullopt;
      }
      ++i;
    }
    text += line[i];
  }
  return std::nullopt;
}

std::optional<std::string> readDword(std::string_view digits) {
  // For example, "0000012c" is read as 0x12C.
  if (digits.size() != 8) {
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
  // The lowest byte comes first, so 0x12C becomes the bytes 2C 01 00 00.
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
  // The digits lie between index 4 and close. "hex(7):" has close 5 and a prefix length of 7;
  // close 12 allows eight digits.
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
  const bool continues = part.ends_with(",\\");
  if (continues) {
    part.remove_suffix(2);
  }
  if (part.empty()) {
    // Only a first line with no continuation may be empty, which gives an empty value.
    return firstLine && !continues ? std::optional<bool>(false) : std::nullopt;
  }
  for (std::size_t at = 0;; at += 3) {
    // Bytes come every three characters. For "01,ff", the loop reads 01 at 0 and ff at 3, then
    // stops at size 5.
    if (at + 2 > part.size()) {
      return std::nullopt;
    }
    const int high = hexDigitValue(part[at]);
    const int low = hexDigitValue(part[at + 1]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    bytes += static_cast<char>(high * 16 + low);
    if (at + 2 == part.size()) {
      return continues;
    }
    if (part[at + 2] != ',') {
      return std::nullopt;
    }
  }
}

}  // namespace tintaro
