#include <algorithm>
#include <array>
#include <optional>

#include "platform/system/registry/registry_encoding.h"
#include "platform/system/registry/registry_text.h"
#include "platform/system/registry/registry_text_tokens.h"

namespace tintaro {
namespace {

constexpr std::string_view kVersion5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kVersion4 = "REGEDIT4";
constexpr const char* kHexDigits = "0123456789abcdefABCDEF";
constexpr std::array<std::string_view, 6> kRoots = {"HKEY_LOCAL_MACHINE",  "HKEY_CURRENT_USER",
                                                    "HKEY_CLASSES_ROOT",   "HKEY_USERS",
                                                    "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};

// Thrown inside the parser only, to leave it at the first fault.
struct Damaged {
  int line;
};
struct TooLarge {};

bool isKnownRoot(std::string_view name) {
  for (const std::string_view root : kRoots) {
    if (sameRegistryName(name, root)) {
      return true;
    }
  }
  return false;
}

// The registry's own limits, so no export holds a deeper key or a longer key name. Every key
// holds its full path, and naming a key makes all keys above it: without the limits, one line
// of a megabyte would make keys whose paths fill hundreds of gigabytes.
constexpr std::size_t kMaxKeyDepth = 512;
constexpr std::size_t kMaxKeyNameLength = 255;

// The length of valid UTF-8 `text` in UTF-16 code units, as the registry counts it.
std::size_t utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    units += (byte & 0xC0) == 0x80 ? 0 : byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

bool isValidKeyPath(std::string_view path) {
  std::size_t start = 0;
  std::size_t depth = 0;
  while (true) {
    const std::size_t end = path.find('\\', start);
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || !isStorableRegistryName(part) || (depth == 0 && !isKnownRoot(part)) ||
        depth > kMaxKeyDepth || (depth > 0 && utf16Length(part) > kMaxKeyNameLength)) {
      return false;
    }
    if (end == std::string_view::npos) {
      return true;
    }
    ++depth;
    start = end + 1;
  }
}

bool isCommentLine(std::string_view line) {
  return line.starts_with(';') || line.starts_with('#');
}

class Parser {
 public:
  Parser(std::string_view text, bool regedit4) : m_text(text), m_regedit4(regedit4) {}

  RegistryDocument run() {
    const auto header = nextLine();
    if (!header || skipBlanks(*header) != (m_regedit4 ? kVersion4 : kVersion5)) {
      throw Damaged{1};
    }
    while (const auto next = nextLine()) {
      const std::string_view line = skipBlanks(*next);
      if (line.empty() || isCommentLine(line)) {
        continue;
      }
      if (line.front() == '[') {
        section(line);
      } else if (line.front() == '@' || line.front() == '"') {
        value(line);
      } else {
        fail();
      }
    }
    return std::move(m_document);
  }

 private:
  // The next line without its line end (CR LF, LF or CR alone) and trailing blanks.
  std::optional<std::string_view> nextLine() {
    if (m_at >= m_text.size()) {
      return std::nullopt;
    }
    const std::size_t end = std::min(m_text.find_first_of("\r\n", m_at), m_text.size());
    std::string_view line = m_text.substr(m_at, end - m_at);
    m_at = end + (m_text.substr(end, 2) == "\r\n" ? 2 : 1);
    ++m_line;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
      line.remove_suffix(1);
    }
    return line;
  }

  [[noreturn]] void fail() const { throw Damaged{m_line}; }

  void section(std::string_view line) {
    // A key name may hold "]" and ";" itself, so the path ends at the last "]" that only a
    // comment follows.
    std::size_t close = line.rfind(']');
    while (close != std::string_view::npos && !endsData(line.substr(close + 1))) {
      close = line.rfind(']', close - 1);
    }
    if (close == std::string_view::npos) {
      fail();
    }
    std::string_view written = line.substr(1, close - 1);
    const bool deletion = written.starts_with('-');
    if (deletion) {
      written.remove_prefix(1);
    }
    // "Key\" names the key itself.
    while (written.ends_with('\\')) {
      written.remove_suffix(1);
    }
    const std::string path = fileTextToName(written);
    if (!isValidKeyPath(path)) {
      fail();
    }
    if (deletion) {
      m_document.deleteKey(path);
      m_key = nullptr;
    } else {
      m_key = &m_document.createKey(path);
      // Every key above a named key is made and written out too, so a small file can name a
      // registry far larger than itself; one that would not fit into a file is refused.
      if (m_document.keyPathBytes() > kMaxRegistryFileSize) {
        throw TooLarge{};
      }
    }
  }

  void value(std::string_view line) {
    if (m_key == nullptr) {
      fail();
    }
    std::size_t at = 1;
    std::string name;
    if (line.front() == '"') {
      at = 0;
      name = fileTextToName(valid(readQuoted(line, at)));
    }
    std::string_view data = skipBlanks(line.substr(at));
    if (!data.starts_with('=')) {
      fail();
    }
    data = skipBlanks(data.substr(1));
    if (data.starts_with('-')) {
      if (!endsData(data.substr(1))) {
        fail();
      }
      m_key->erase(name);
      return;
    }
    RegistryValue value{std::move(name), kRegSz, {}};
    if (data.starts_with('"')) {
      std::size_t end = 0;
      value.data = fileTextToUtf16le(valid(readQuoted(data, end))) + std::string(2, '\0');
      if (!endsData(data.substr(end))) {
        fail();
      }
    } else if (data.starts_with("dword:")) {
      const std::string_view number = data.substr(6);
      const std::string_view digits = number.substr(0, number.find_first_not_of(kHexDigits));
      value.type = kRegDword;
      value.data = valid(readDword(digits));
      if (!endsData(number.substr(digits.size()))) {
        fail();
      }
    } else {
      const HexPrefix prefix = valid(readHexPrefix(data));
      value.type = prefix.type;
      value.data = hexBytes(data.substr(prefix.length), value.type);
    }
    m_key->set(std::move(value));
  }

  // The bytes of a hex value, over its continuation lines. Blank lines and comment lines
  // starting with ";" between them are passed over; a file that ends inside the value is cut
  // short and so damaged.
  std::string hexBytes(std::string_view part, std::uint32_t type) {
    std::string bytes;
    bool firstLine = true;
    while (valid(readHexBytes(part, firstLine, bytes))) {
      do {
        const auto next = nextLine();
        if (!next) {
          fail();
        }
        part = skipBlanks(*next);
      } while (part.empty() || part.starts_with(';'));
      firstLine = false;
    }
    if (m_regedit4 && (type == kRegSz || type == kRegExpandSz || type == kRegMultiSz)) {
      return windows1252ToUtf16le(bytes);
    }
    return bytes;
  }

  template <typename T>
  T valid(std::optional<T> piece) const {
    if (!piece) {
      fail();
    }
    return std::move(*piece);
  }

  std::string_view m_text;
  bool m_regedit4;
  std::size_t m_at = 0;
  int m_line = 0;
  RegistryDocument m_document;
  RegistryKey* m_key = nullptr;  // none before the first section and after a deletion
};

// The line (from 1) that holds the byte at `offset`.
int lineAt(std::string_view bytes, std::size_t offset) {
  int line = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) {
      ++line;
    }
  }
  return line;
}

// Whether the first line says REGEDIT4, which regedit writes in the Windows code page.
bool isRegedit4(std::string_view bytes) {
  std::string_view first = skipBlanks(bytes.substr(0, bytes.find_first_of("\r\n")));
  while (!first.empty() && (first.back() == ' ' || first.back() == '\t')) {
    first.remove_suffix(1);
  }
  return first == kVersion4;
}

// The file's text, or nothing when it is not text. A byte-order mark makes it Unicode, as
// regedit reads it; without one a REGEDIT4 file is Windows-1252 and any other UTF-8.
struct DecodedFile {
  std::optional<std::string> text;
  bool regedit4 = false;
  int undefinedByteLine = 0;  // a REGEDIT4 file's first byte Windows-1252 has no letter for
};

DecodedFile decodeFile(std::string_view bytes) {
  DecodedFile file;
  if (bytes.starts_with("\xFF\xFE")) {
    file.text = utf16leToFileText(bytes.substr(2));
  } else if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
    if (bytes.find('\0') == std::string_view::npos && isValidFileText(bytes)) {
      file.text = std::string(bytes);
    }
  } else if (isRegedit4(bytes)) {
    const auto undefined = std::find_if(bytes.begin(), bytes.end(), [](char c) {
      return isUndefinedInWindows1252(static_cast<unsigned char>(c));
    });
    if (undefined != bytes.end()) {
      file.undefinedByteLine = lineAt(bytes, static_cast<std::size_t>(undefined - bytes.begin()));
    }
    if (bytes.find('\0') == std::string_view::npos) {
      file.text = windows1252ToUtf8(bytes);
    }
  } else if (bytes.find('\0') == std::string_view::npos && isValidFileText(bytes)) {
    file.text = std::string(bytes);
  }
  if (file.text) {
    file.regedit4 = isRegedit4(*file.text);
  }
  return file;
}

}  // namespace

bool isStorableRegistryName(std::string_view name) {
  return name.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos &&
         isValidUtf8(name);
}

RegistryParseResult parseRegistryText(std::string_view bytes) {
  RegistryParseResult result;
  if (bytes.size() > kMaxRegistryFileSize) {
    result.problem = RegistryParseResult::Problem::tooLarge;
    return result;
  }
  if (bytes.empty()) {
    return result;
  }
  const DecodedFile file = decodeFile(bytes);
  if (!file.text) {
    result.problem = RegistryParseResult::Problem::notText;
    return result;
  }
  if (file.undefinedByteLine > 0) {
    result.problem = RegistryParseResult::Problem::notWindows1252;
    result.line = file.undefinedByteLine;
    return result;
  }
  try {
    result.document = Parser(*file.text, file.regedit4).run();
  } catch (const Damaged& damaged) {
    result.problem = RegistryParseResult::Problem::damaged;
    result.line = damaged.line;
  } catch (const TooLarge&) {
    result.problem = RegistryParseResult::Problem::tooLarge;
  }
  return result;
}

}  // namespace tintaro
