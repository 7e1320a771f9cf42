#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/registry_document.h"

namespace tintaro {

// No settings file comes near this size; a larger file is refused before it is read whole.
inline constexpr std::size_t kMaxRegistryFileSize = std::size_t{16} << 20;

// What reading a registry export found: the document, or why the bytes are none.
struct RegistryParseResult {
  enum class Problem { none, damaged, notText, tooLarge };
  Problem problem = Problem::none;
  int line = 0;  // the line (from 1) at fault, when damaged
  RegistryDocument document;
};

// Reads a registry export as an import would apply it: UTF-8 with or without byte-order mark
// or UTF-16LE with one, "Windows Registry Editor Version 5.00" or "REGEDIT4". Empty bytes are
// an empty registry. A key deeper than 512 levels or with a name longer than 255 characters is
// damaged, as in the registry; bytes whose keys would together not fit into kMaxRegistryFileSize
// are too large.
RegistryParseResult parseRegistryText(std::string_view bytes);

// The export of `document`: UTF-8 without byte-order mark, CR LF line ends, keys in path order.
std::string writeRegistryText(const RegistryDocument& document);

// Whether a value name or key name can stand in an export: UTF-8 text without control
// characters.
bool isStorableRegistryName(std::string_view name);

}  // namespace tintaro
