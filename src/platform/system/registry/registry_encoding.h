#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tintaro {

// Registry strings are UTF-16LE on disk and in the model, and UTF-8 in the program. Bytes
// that are not valid UTF-8 travel as the lone surrogates U+DC80..U+DCFF, so any byte string
// the program stores comes back unchanged.

// UTF-16LE code units for `text`; a byte of an invalid UTF-8 sequence becomes U+DC00 + byte.
std::string utf8ToUtf16le(std::string_view text);

// The UTF-8 text of UTF-16LE `units`: U+DC80..U+DCFF alone become the byte they stand for,
// other lone surrogates U+FFFD. A trailing odd byte is ignored.
std::string utf16leToUtf8(std::string_view units);

// The UTF-8 text of UTF-16LE `units`, or nothing when they hold a lone surrogate, a zero or an
// odd byte: the strict reading a whole file gets.
std::optional<std::string> strictUtf16leToUtf8(std::string_view units);

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isValidUtf8(std::string_view text);

// UTF-16LE code units for 8-bit Windows-1252 `bytes`, as REGEDIT4 files hold strings. The five
// bytes that Windows-1252 leaves undefined keep their own code, as Windows converts them.
std::string windows1252ToUtf16le(std::string_view bytes);

// Whether Windows-1252 leaves `byte` undefined: 0x81, 0x8D, 0x8F, 0x90 and 0x9D.
bool isUndefinedInWindows1252(unsigned char byte);

// The UTF-8 text of Windows-1252 `bytes`.
std::string windows1252ToUtf8(std::string_view bytes);

// The text of a registry file is UTF-8 in which a lone UTF-16 surrogate, which UTF-16 files may
// hold in any string, keeps its own three-byte form instead of making the file unreadable.

// The file text of UTF-16LE `units`, or nothing when they hold a zero or an odd byte.
std::optional<std::string> utf16leToFileText(std::string_view units);

// Whether `text` is well-formed file text: UTF-8 that may hold lone surrogates.
bool isValidFileText(std::string_view text);

// UTF-16LE code units for file text, a lone surrogate kept as the code unit it was.
std::string fileTextToUtf16le(std::string_view text);

// The UTF-8 name that file text spells: a name must be text, so a lone surrogate in it
// becomes U+FFFD.
std::string fileTextToName(std::string_view text);

}  // namespace tintaro
