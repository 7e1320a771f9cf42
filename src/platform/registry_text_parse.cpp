#include <algorithm>
#include <array>
#include <optional>

#include "platform/registry_encoding.h"
#include "platform/registry_text.h"
#include "platform/registry_text_tokens.h"

namespace tintaro {
namespace {

constexpr std::string_view kVersion5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kVersion4 = "REGEDIT4";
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

class Parser {
 public:
  explicit Parser(std::string_view text) : m_text(text) {}

  RegistryDocument run() {
    const auto header = nextLine();
    if (!header || (*header != kVersion5 && *header != kVersion4)) {
      throw Damaged{1};
    }
    m_regedit4 = *header == kVersion4;
    while (const auto line = nextLine()) {
      if (line->empty() || line->front() == ';') {
        continue;
      }
      if (line->front() == '[') {
        section(*line);
      } else if (line->front() == '@' || line->front() == '"') {
        value(*line);
      } else {
        fail();
      }
    }
    return std::move(m_document);
  }

 private:
  // The next line without its line end and trailing blanks; a control character other than a
  // tab makes it damaged.
  std::optional<std::string_view> nextLine() {
    if (m_at >= m_text.size()) {
      return std::nullopt;
    }
    const std::size_t end = std::min(m_text.find('\n', m_at), m_text.size());
    std::string_view line = m_text.substr(m_at, end - m_at);
    m_at = end + 1;
    ++m_line;
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
      line.remove_suffix(1);
    }
    for (const char c : line) {
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
        fail();
      }
    }
    return line;
  }

  [[noreturn]] void fail() const { throw Damaged{m_line}; }

  void section(std::string_view line) {
    if (line.size() < 2 || line.back() != ']') {
      fail();
    }
    std::string_view path = line.substr(1, line.size() - 2);
    const bool deletion = !path.empty() && path.front() == '-';
    if (deletion) {
      path.remove_prefix(1);
    }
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
      name = valid(readQuoted(line, at));
      if (!isStorableRegistryName(name)) {
        fail();
      }
    }
    if (at >= line.size() || line[at] != '=') {
      fail();
    }
    const std::string_view data = line.substr(at + 1);
    if (data == "-") {
      m_key->erase(name);
      return;
    }
    RegistryValue value{std::move(name), kRegSz, {}};
    if (data.starts_with('"')) {
      std::size_t end = 0;
      value.data = utf8ToUtf16le(valid(readQuoted(data, end))) + std::string(2, '\0');
      if (end != data.size()) {
        fail();
      }
    } else if (data.starts_with("dword:")) {
      value.type = kRegDword;
      value.data = valid(readDword(data.substr(6)));
    } else {
      const HexPrefix prefix = valid(readHexPrefix(data));
      value.type = prefix.type;
      value.data = hexBytes(data.substr(prefix.length), value.type);
    }
    m_key->set(std::move(value));
  }

  // The bytes of a hex value, over its continuation lines.
  std::string hexBytes(std::string_view part, std::uint32_t type) {
    std::string bytes;
    bool firstLine = true;
    while (valid(readHexBytes(part, firstLine, bytes))) {
      const auto next = nextLine();
      if (!next) {
        fail();
      }
      part = *next;
      const std::size_t indent = part.find_first_not_of(' ');
      if (indent == 0 || indent == std::string_view::npos) {
        fail();
      }
      part.remove_prefix(indent);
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
  std::size_t m_at = 0;
  int m_line = 0;
  bool m_regedit4 = false;
  RegistryDocument m_document;
  RegistryKey* m_key = nullptr;  // none before the first section and after a deletion
};

// The file's text as UTF-8, or nothing when it is not text.
std::optional<std::string> decodeFile(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) {
    return strictUtf16leToUtf8(bytes.substr(2));
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
  }
  if (bytes.find('\0') != std::string_view::npos || !isValidUtf8(bytes)) {
    return std::nullopt;
  }
  return std::string(bytes);
}

}  // namespace

bool isStorableRegistryName(std::string_view name) {
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      return false;
    }
  }
  return isValidUtf8(name);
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
  const std::optional<std::string> text = decodeFile(bytes);
  if (!text) {
    result.problem = RegistryParseResult::Problem::notText;
    return result;
  }
  try {
    result.document = Parser(*text).run();
  } catch (const Damaged& damaged) {
    result.problem = RegistryParseResult::Problem::damaged;
    result.line = damaged.line;
  } catch (const TooLarge&) {
    result.problem = RegistryParseResult::Problem::tooLarge;
  }
  return result;
}

}  // namespace tintaro
