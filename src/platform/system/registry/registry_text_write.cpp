/*
 * Writes a RegistryDocument as an export that the parser reads back to the same values. Each key
 * becomes its bracketed path, then its values, then a blank line. A string value is quoted only
 * when it reads back byte for byte, and a four-byte dword is written as "dword:". Everything else
 * is written as hex with its type, broken over continuation lines.
 */
#include <cstdio>
#include <optional>

#include "platform/system/registry/registry_encoding.h"
#include "platform/system/registry/registry_text.h"

namespace tintaro {
namespace {

constexpr std::string_view kNewLine = "\r\n";
// Hex lines break once they reach this column, which keeps them within 80 characters.
constexpr std::size_t kHexLineEnd = 77;

// Escapes only backslash and quote, the two escapes readQuoted resolves; a tab and other bytes
// stand as they are.
std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (const char c : text) {
    if (c == '\\' || c == '"') {
      out += '\\';
    }
    out += c;
  }
  out += '"';
  return out;
}

bool hasControlCharacter(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    // U+0080 to U+009F are encoded in UTF-8 as C2 80 to C2 9F.
    const bool c1 = byte == 0xC2 && i + 1 < utf8.size() &&
                    static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(utf8[i + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F || c1) {
      return true;
    }
  }
  return false;
}

// The text of a string value that reads back to exactly the same bytes from one quoted line:
// one zero at its end, no other, no lone surrogate and no control character.
std::optional<std::string> quotableText(std::string_view data) {
  if (data.size() < 2 || data.size() % 2 != 0 || !data.ends_with(std::string_view("\0\0", 2))) {
    return std::nullopt;
  }
  std::optional<std::string> text = strictUtf16leToUtf8(data.substr(0, data.size() - 2));
  // An inner zero unit becomes a zero byte here and is refused like any control character, so such
  // data falls back to hex.
  if (text && hasControlCharacter(*text)) {
    return std::nullopt;
  }
  return text;
}

void appendHex(std::string& out, std::size_t lineStart, std::uint32_t type, std::string_view data) {
  char buffer[16];
  if (type == kRegBinary) {
    out += "hex:";
  } else {
    // The type is in lowercase hex without leading zeros, so 7 gives "hex(7):", which
    // readHexPrefix reads back.
    std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<unsigned>(type));
    out += buffer;
  }
  // The column counts from the start of the value's line, name included, so a long name moves the
  // first break earlier.
  std::size_t column = out.size() - lineStart;
  for (std::size_t i = 0; i < data.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned char>(data[i]));
    out += buffer;
    if (i + 1 == data.size()) {
      break;
    }
    out += ',';
    // Each byte with its comma takes three characters. Once the column reaches 77, the line ends
    // with a backslash after the comma, and the next line starts indented by two. The last byte
    // has no comma, so no continuation follows it.
    column += 3;
    if (column >= kHexLineEnd) {
      out += "\\";
      out += kNewLine;
      out += "  ";
      column = 2;
    }
  }
}

void appendValue(std::string& out, const RegistryValue& value) {
  const std::size_t lineStart = out.size();
  out += value.name.empty() ? std::string("@") : escaped(value.name);
  out += '=';
  if (value.type == kRegSz) {
    if (const auto text = quotableText(value.data)) {
      out += escaped(*text);
      out += kNewLine;
      return;
    }
  }
  if (value.type == kRegDword && value.data.size() == 4) {
    std::uint32_t number = 0;
    // Takes the bytes from last to first as little-endian, so 1a 00 00 00 gives "dword:0000001a";
    // a dword of any other length goes to appendHex.
    for (std::size_t i = 4; i-- > 0;) {
      number = (number << 8) | static_cast<unsigned char>(value.data[i]);
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "dword:%08x", static_cast<unsigned>(number));
    out += buffer;
  } else {
    appendHex(out, lineStart, value.type, value.data);
  }
  out += kNewLine;
}

}  // namespace

std::string writeRegistryText(const RegistryDocument& document) {
  // Always the version 5.00 header in UTF-8, so a REGEDIT4 input is written back in this form.
  std::string out = "Windows Registry Editor Version 5.00";
  out += kNewLine;
  out += kNewLine;
  for (const RegistryKey* key : document.keys()) {
    out += '[';
    out += key->path();
    out += ']';
    out += kNewLine;
    for (const RegistryValue& value : key->values()) {
      appendValue(out, value);
    }
    out += kNewLine;
  }
  return out;
}

}  // namespace tintaro
