// The settings-file reader on arbitrary bytes: it names a damaged line that exists, and what
// it reads survives being written and read again unchanged. The string encodings it relies on
// carry any byte string there and back.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/system/registry/registry_document.h"
#include "platform/system/registry/registry_encoding.h"
#include "platform/system/registry/registry_text.h"

namespace tintaro::fuzz {
namespace {

void checkParse(std::string_view bytes) {
  const RegistryParseResult read = parseRegistryText(bytes);
  if (read.problem == RegistryParseResult::Problem::damaged ||
      read.problem == RegistryParseResult::Problem::notWindows1252) {
    // Every line end of the text holds a byte 0x0A or 0x0D in either encoding.
    const auto lines = std::count(bytes.begin(), bytes.end(), '\n') +
                       std::count(bytes.begin(), bytes.end(), '\r') + 1;
    require(read.line >= 1 && read.line <= lines, "the line named does not exist");
    return;
  }
  require(read.line == 0, "a line named for a file that is not damaged");
  if (read.problem != RegistryParseResult::Problem::none) {
    return;
  }
  const std::string written = writeRegistryText(read.document);
  const RegistryParseResult reread = parseRegistryText(written);
  if (written.size() > kMaxRegistryFileSize) {
    // Keys above a named key are written out, so a file near the limit can grow past it.
    require(reread.problem == RegistryParseResult::Problem::tooLarge,
            "a text above the limit is not refused as too large");
    return;
  }
  require(reread.problem == RegistryParseResult::Problem::none,
          "the written text does not read again");
  require(reread.document == read.document, "writing and reading changes the document");
  require(writeRegistryText(reread.document) == written, "writing again gives another text");
}

void checkEncodings(std::string_view bytes) {
  require(utf16leToUtf8(utf8ToUtf16le(bytes)) == bytes,
          "a byte string does not survive UTF-16LE and back");
  const std::optional<std::string> strict = strictUtf16leToUtf8(bytes);
  if (strict) {
    require(*strict == utf16leToUtf8(bytes), "strict and lenient reading of UTF-16LE differ");
    require(isValidUtf8(*strict), "strict reading of UTF-16LE gives invalid UTF-8");
    require(utf8ToUtf16le(*strict) == bytes, "valid UTF-16LE does not survive UTF-8 and back");
  }
}

}  // namespace
}  // namespace tintaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  return tintaro::fuzz::runChecks([&] {
    tintaro::fuzz::checkParse(bytes);
    tintaro::fuzz::checkEncodings(bytes);
    return 0;
  });
}
