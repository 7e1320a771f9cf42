/*
 * Converts registry strings between UTF-8, UTF-16LE code units held as bytes, Windows-1252 and
 * file text, which is UTF-8 that may also hold lone surrogates in their three-byte form.
 * decodeUtf8 reads one sequence for the validators and for the encoder toUtf16le. decodeUtf16le is
 * the single decoder, and its LoneSurrogate mode decides what happens to a lone surrogate, a zero
 * and an odd byte. A non-UTF-8 byte leaves as U+DC00 + byte and comes back as that byte.
 */
#include "platform/system/registry/registry_encoding.h"

#include <array>
#include <cstdint>

namespace tintaro {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Low byte first: 0x20AC appends 0xAC, then 0x20.
void appendUnit(std::string& out, std::uint32_t unit) {
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>((unit >> 8) & 0xFF);
}

// 0xE9 gives C3 A9. A surrogate value gets its three-byte form, which file text relies on.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The code point of the well-formed sequence at `at` and its length, or a length of 0.
struct Decoded {
  char32_t codePoint = 0;
  std::size_t length = 0;
};

// `surrogates` lets the three-byte forms of U+D800..U+DFFF through, as text decoded from
// UTF-16 carries a lone surrogate.
Decoded decodeUtf8(std::string_view text, std::size_t at, bool surrogates = false) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    return {lead, 1};
  }
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  // C0 and C1 are refused because they could only start overlong two-byte forms. F5 and above are
  // refused too.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, minimum = 0x10000;
  } else {
    return {};
  }
  if (at + length > text.size()) {
    return {};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      return {};
    }
    value = (value << 6) | (byte(at + i) & 0x3Fu);
  }
  // E0 80 80 gives 0, below 0x800. F4 90 80 80 gives 0x110000, past the limit.
  if (value < minimum || value > 0x10FFFF || (!surrogates && value >= 0xD800 && value <= 0xDFFF)) {
    return {};
  }
  return {value, length};
}

// The index counts units: unit i is bytes 2i (low) and 2i+1 (high).
std::uint32_t unitAt(std::string_view units, std::size_t index) {
  return static_cast<unsigned char>(units[2 * index]) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(units[2 * index + 1])) << 8);
}

// What decoding UTF-16LE does with a lone surrogate.
enum class LoneSurrogate {
  refuse,   // no text at all; zeros and an odd byte are refused too
  asByte,   // U+DC80..U+DCFF become the byte they stand for, the others U+FFFD
  replace,  // U+FFFD
  encode,   // its own three-byte form, so that it can be converted back
};

// refuse and encode are strict. asByte and replace never return nothing, and they drop a trailing
// odd byte because count rounds down.
std::optional<std::string> decodeUtf16le(std::string_view units, LoneSurrogate lone) {
  const bool strict = lone == LoneSurrogate::refuse || lone == LoneSurrogate::encode;
  if (strict && units.size() % 2 != 0) {
    return std::nullopt;
  }
  const std::size_t count = units.size() / 2;
  std::string out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t unit = unitAt(units, i);
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. A high surrogate in the last unit
    // falls to the lone case.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
      const std::uint32_t low = unitAt(units, i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        appendUtf8(out, static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
        ++i;
        continue;
      }
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) {
      if (lone == LoneSurrogate::refuse) {
        return std::nullopt;
      }
      // asByte restores only DC80..DCFF, the surrogates utf8ToUtf16le makes, since a byte below
      // 0x80 always decodes.
      if (lone == LoneSurrogate::encode) {
        appendUtf8(out, static_cast<char32_t>(unit));
      } else if (lone == LoneSurrogate::asByte && unit >= 0xDC80 && unit <= 0xDCFF) {
        out += static_cast<char>(unit - 0xDC00);
      } else {
        appendUtf8(out, kReplacement);
      }
      continue;
    }
    if (strict && unit == 0) {
      return std::nullopt;
    }
    appendUtf8(out, static_cast<char32_t>(unit));
  }
  return out;
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; its five unassigned bytes keep their
// own code, as Windows converts them.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

namespace {

// UTF-8 text as UTF-16LE units. `surrogates` lets encoded surrogates through, as file text
// carries them; `unitForBadByte` gives the unit for a byte that starts no character.
template <typename UnitForBadByte>
std::string toUtf16le(std::string_view text, bool surrogates, UnitForBadByte unitForBadByte) {
  std::string out;
  // No sequence yields more than two output bytes per input byte it consumes.
  out.reserve(text.size() * 2);
  std::size_t at = 0;
  while (at < text.size()) {
    const Decoded decoded = decodeUtf8(text, at, surrogates);
    // A bad byte is replaced alone and decoding resumes at the next one, so a cut-off E2 82 yields
    // two units.
    if (decoded.length == 0) {
      appendUnit(out, unitForBadByte(static_cast<unsigned char>(text[at])));
      ++at;
      continue;
    }
    const char32_t c = decoded.codePoint;
    // U+1F600 less 0x10000 is 0xF600, which gives D800 + 0x3D = D83D and DC00 + 0x200 = DE00.
    if (c >= 0x10000) {
      appendUnit(out, 0xD800u + ((c - 0x10000) >> 10));
      appendUnit(out, 0xDC00u + ((c - 0x10000) & 0x3FF));
    } else {
      appendUnit(out, c);
    }
    at += decoded.length;
  }
  return out;
}

}  // namespace

// Byte 0xFF becomes DCFF, which utf16leToUtf8 turns back into 0xFF.
std::string utf8ToUtf16le(std::string_view text) {
  return toUtf16le(text, false, [](unsigned char byte) { return 0xDC00u + byte; });
}

// asByte is not strict, so decodeUtf16le always returns text here.
std::string utf16leToUtf8(std::string_view units) {
  return *decodeUtf16le(units, LoneSurrogate::asByte);
}

std::optional<std::string> strictUtf16leToUtf8(std::string_view units) {
  return decodeUtf16le(units, LoneSurrogate::refuse);
}

std::optional<std::string> utf16leToFileText(std::string_view units) {
  return decodeUtf16le(units, LoneSurrogate::encode);
}

bool isValidFileText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = decodeUtf8(text, at, true).length;
    if (length == 0) {
      return false;
    }
    at += length;
  }
  return true;
}

// Unlike in utf8ToUtf16le, a bad byte becomes U+FFFD and is lost.
std::string fileTextToUtf16le(std::string_view text) {
  return toUtf16le(text, true, [](unsigned char) { return kReplacement; });
}

// Otherwise, "A" followed by ED A0 80 becomes 41 00 00 D8, and replace turns that into "A" and
// U+FFFD.
std::string fileTextToName(std::string_view text) {
  if (isValidUtf8(text)) {
    return std::string(text);
  }
  return *decodeUtf16le(fileTextToUtf16le(text), LoneSurrogate::replace);
}

bool isValidUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = decodeUtf8(text, at).length;
    if (length == 0) {
      return false;
    }
    at += length;
  }
  return true;
}

bool isUndefinedInWindows1252(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// Bytes outside 0x80..0x9F keep their own code point, as in Latin-1: 0xE9 gives U+00E9.
std::string windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    appendUtf8(out, byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : byte);
  }
  return out;
}

std::string windows1252ToUtf16le(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    appendUnit(out, byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : byte);
  }
  return out;
}

}  // namespace tintaro
