#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintaro {

// The pieces of one line of a registry export. Each gives nothing for text that breaks the
// format, so that the line reader can name the line.

// The text of the quoted string that starts at `at`, with "\\" and "\"" resolved; `at` is left
// after the closing quote.
std::optional<std::string> readQuoted(std::string_view line, std::size_t& at);

// The four little-endian bytes of exactly eight hex digits, as after "dword:".
std::optional<std::string> readDword(std::string_view digits);

// The type that "hex:" (binary) or "hex(N):" names at the start of `data`, and the length of
// that prefix.
struct HexPrefix {
  std::uint32_t type = 0;
  std::size_t length = 0;
};
std::optional<HexPrefix> readHexPrefix(std::string_view data);

// Appends the comma-separated two-digit bytes of one line; the value goes on on the next line
// when the bytes end in ",\". Gives whether it does. Only the first line may hold no bytes.
std::optional<bool> readHexBytes(std::string_view part, bool firstLine, std::string& bytes);

}  // namespace tintaro
