/*
 * Holds a memo's text as a vector of lines: text() joins them with CR LF, and setText() splits any
 * break style back into lines; each edit that changes the lines refreshes the view.
 */
#include "platform/controls/memo.h"

#include <utility>

namespace tintaro {

Memo::Memo(Form& owner, std::vector<std::string> lines)
    : Control(owner), m_lines(std::move(lines)) {}

void Memo::clear() {
  // Clearing an already empty memo leaves the view untouched.
  if (!m_lines.empty()) {
    m_lines.clear();
    updateView();
  }
}

void Memo::append(std::string line) {
  m_lines.push_back(std::move(line));
  updateView();
}

std::string Memo::text() const {
  std::size_t size = 0;
  for (const auto& line : m_lines) {
    // The 2 counts the CR LF each line gets, so the single reserve covers the whole result.
    size += line.size() + 2;
  }
  std::string result;
  result.reserve(size);
  for (const auto& line : m_lines) {
    result += line;
    result += "\r\n";
  }
  return result;
}

void Memo::setText(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    // For "a\r\nb\n" the CR at 1 has an LF after it, so start jumps to 3; the LF at 4 moves start
    // to 5, the loop ends, and the lines are "a" and "b" with no empty third.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  m_lines = std::move(lines);
  updateView();
}

}  // namespace tintaro
