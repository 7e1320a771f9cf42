/*
 * Turns a save dialog's pipe-separated filter string into the toolkit's name filters: split cuts
 * the text into alternating description and pattern fields, and nameFilters pairs them and joins
 * each pair's semicolon-separated patterns with spaces.
 */
#include "platform/qt/dialog_filters.h"

namespace tintaro::qt {
namespace {

// Empty fields are kept, so "a||b" yields three parts, an empty text yields one empty part, and a
// trailing separator yields a trailing empty part.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) {
      return parts;
    }
    start = end + 1;
  }
}

}  // namespace

std::vector<std::string> nameFilters(std::string_view filter) {
  std::vector<std::string> result;
  if (filter.empty()) {
    return result;
  }
  const std::vector<std::string_view> parts = split(filter, '|');
  // With an odd count, the last description has no patterns and gets "*": "Text|*.txt|All" gives
  // "Text (*.txt)" and "All (*)".
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    const std::string_view description = parts[i];
    const std::string_view patterns = i + 1 < parts.size() ? parts[i + 1] : std::string_view();
    std::string joined;
    for (const std::string_view pattern : split(patterns, ';')) {
      if (!pattern.empty()) {
        if (!joined.empty()) {
          joined += ' ';
        }
        joined += pattern;
      }
    }
    if (joined.empty()) {
      joined.push_back('*');
    }
    std::string nameFilter(description);
    nameFilter.append(" (").append(joined).append(")");
    result.push_back(std::move(nameFilter));
  }
  return result;
}

}  // namespace tintaro::qt
