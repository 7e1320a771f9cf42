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

// `text` without the blanks and tabs at its start.
std::string_view skipBlanks(std::string_view text);

// Whether `rest`, what follows the data on a line, ends it: blanks and tabs only, or a
// comment that starts with ';' after them.
bool endsData(std::string_view rest);

// The four little-endian bytes of one to eight hex digits, as after "dword:".
std::optional<std::string> readDword(std::string_view digits);

// The type that "hex:" (binary) or "hex(N):" names at the start of `data`, and the length of
// that prefix.
struct HexPrefix {
  std::uint32_t type = 0;
  std::size_t length = 0;
};
std::optional<HexPrefix> readHexPrefix(std::string_view data);

// Appends the comma-separated two-digit bytes of one line, which may end in a comma; the value
// goes on on the next line when a comma and then "\\" end them, blanks and a comment allowed
// after either. Gives whether it does. Only the first line may hold no bytes.
std::optional<bool> readHexBytes(std::string_view part, bool firstLine, std::string& bytes);

}  // namespace tintaro
