#include "platform/system/stderr_messages.h"

#include <string>
#include <utility>

#include "platform/base/int_conversion.h"

namespace tintaro {

namespace {

// A file name may hold any byte but the slash; shown raw, a line feed in one would split the
// report and other control characters would act on the terminal. Bytes from 128 up stay, as
// they spell UTF-8.
std::string escapeControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (code < 32 || code == 127) {
      out += "\\x";
      out += hexDigit(code >> 4);
      out += hexDigit(code & 15);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

StderrMessages::StderrMessages(std::string programName, std::FILE* stream)
    : m_programName(std::move(programName)), m_stream(stream) {}

void StderrMessages::showErrorReport(std::string_view, std::string_view text) {
  writeLines(m_programName + ": " + escapeControlCharacters(text));
}

void StderrMessages::showSystemErrorReport(std::string_view, std::string_view text,
                                           std::string_view systemReason) {
  writeLines(m_programName + ": " + escapeControlCharacters(text) + " (" +
             escapeControlCharacters(systemReason) + ")");
}

void StderrMessages::showErrorBox(std::string_view text) {
  writeLines(text);
}

bool StderrMessages::confirm(std::string_view text, Answer) {
  writeLines(text);
  return false;
}

void StderrMessages::writeLines(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\r') {
      c = '\n';
    }
  }
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), m_stream);
  std::fflush(m_stream);
}

}  // namespace tintaro
