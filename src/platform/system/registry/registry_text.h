#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/system/registry/registry_document.h"

namespace tintaro {

// No settings file comes near this size; a larger file is refused before it is read whole.
inline constexpr std::size_t kMaxRegistryFileSize = std::size_t{16} << 20;

// What reading a registry export found: the document, or why the bytes are none.
struct RegistryParseResult {
  enum class Problem { none, damaged, notText, notWindows1252, tooLarge };
  Problem problem = Problem::none;
  int line = 0;  // the line (from 1) at fault, when damaged or not Windows-1252
  RegistryDocument document;
};

// Reads a registry export as an import would apply it: "Windows Registry Editor Version 5.00"
// in UTF-8 with or without byte-order mark or UTF-16LE with one, or "REGEDIT4", which without
// a byte-order mark is Windows-1252 (a byte that Windows-1252 leaves undefined is refused,
// naming its line). Empty bytes are an empty registry. The hand-written forms that an import
// accepts are read too: blanks before lines and around "=", comment lines starting with ";" or
// "#", a ";" comment after the data, dwords of fewer than eight digits, and hex data ending in a
// comma or continued over blank, comment or unindented lines. A whole line that breaks the
// format makes the file damaged, where an import would skip the line. A key deeper than 512 levels
// or with a name longer than 255 characters is damaged, as in the registry; bytes whose keys would
// together not fit into kMaxRegistryFileSize are too large.
RegistryParseResult parseRegistryText(std::string_view bytes);

// The export of `document`: UTF-8 without byte-order mark, CR LF line ends, keys in path order.
std::string writeRegistryText(const RegistryDocument& document);

// Whether a value name or key name can stand in an export: UTF-8 text without a zero or a line
// end. Other control characters, such as a tab, stand in the export as they are.
bool isStorableRegistryName(std::string_view name);

}  // namespace tintaro
