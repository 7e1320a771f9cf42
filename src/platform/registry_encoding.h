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

// UTF-16LE code units for 8-bit Windows-1252 `bytes`, as REGEDIT4 files hold strings.
std::string windows1252ToUtf16le(std::string_view bytes);

}  // namespace tintaro
