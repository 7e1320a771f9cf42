/*
 * Prints user messages to a stdio stream and prefixes error reports with the program name. Each
 * message is written as lines that end with a newline and is flushed at once.
 */
#include "platform/stderr_messages.h"

#include <utility>

namespace tintaro {

StderrMessages::StderrMessages(std::string programName, std::FILE* stream)
    : m_programName(std::move(programName)), m_stream(stream) {}

// The title argument is not printed, and only the text follows the prefix.
void StderrMessages::showErrorReport(std::string_view, std::string_view text) {
  std::string line = m_programName + ": ";
  line += text;
  writeLines(line);
}

void StderrMessages::showErrorBox(std::string_view text) {
  writeLines(text);
}

bool StderrMessages::confirm(std::string_view text) {
  writeLines(text);
  // Nothing here reads an answer, so every question counts as declined.
  return false;
}

void StderrMessages::writeLines(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\r') {
      // Example: "a\rb" is printed as the two lines "a" and "b".
      c = '\n';
    }
  }
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), m_stream);
  std::fflush(m_stream);
}

}  // namespace tintaro
