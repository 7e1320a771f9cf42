/*
 * Turns XPM text into an XpmPicture and rejects each malformed part with a located error.
 * quotedTexts first cuts the text into its quoted strings, each with its line number. parseXpm
 * then reads the first string as the header, the next colourCount strings as colour entries and
 * the rest as rows, so the string count alone fixes where each section begins. Every failure goes
 * through fail, which throws std::runtime_error carrying the source name, the line and the
 * offending text.
 */
#include "support/xpm.h"

#include <cctype>
#include <cstddef>
#include <sstream>
#include <stdexcept>

#include "support/files.h"

namespace tintaro::test {
namespace {

// One quoted string without its quotes, with the line its opening quote stands on.
struct QuotedText {
  std::string text;
  int line;
};

// Builds messages such as a.xpm:3: bad colour entry followed by the quoted value, so a failing
// test points at the file line.
[[noreturn]] void fail(const std::string& source, int line, const std::string& what,
                       std::string_view value) {
  throw std::runtime_error(source + ":" + std::to_string(line) + ": " + what + " \"" +
                           std::string(value) + "\"");
}

// The quoted strings of the file in order, with comments skipped so that a quote inside
// a comment cannot shift the rows.
std::vector<QuotedText> quotedTexts(std::string_view text, const std::string& source) {
  std::vector<QuotedText> result;
  int line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (text.compare(i, 2, "/*") == 0) {
      const std::size_t end = text.find("*/", i + 2);
      if (end == std::string_view::npos) {
        fail(source, line, "unterminated comment", text.substr(i, 10));
      }
      // Counting the comment's newlines keeps later line numbers right: a comment spanning two
      // line breaks adds 2.
      for (std::size_t k = i; k < end; ++k) {
        line += text[k] == '\n' ? 1 : 0;
      }
      i = end + 2;
    } else if (c == '"') {
      // A string ends at the next quote and may not cross a line break; there is no escape
      // handling, so a backslash before a quote does not keep the string open.
      const std::size_t end = text.find_first_of("\"\n", i + 1);
      if (end == std::string_view::npos || text[end] != '"') {
        fail(source, line, "unterminated string", text.substr(i, 20));
      }
      result.push_back({std::string(text.substr(i + 1, end - i - 1)), line});
      i = end + 1;
    } else {
      ++i;
    }
  }
  return result;
}

bool isNumber(const std::string& text) {
  // Digits only, so signs, spaces and decimal points are refused.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool isColourValue(const std::string& value) {
  // Accepts only the literal None or a hash followed by six hexadecimal digits of either case;
  // colour names and three-digit shorthand fail.
  if (value == "None") {
    return true;
  }
  if (value.size() != 7 || value[0] != '#') {
    return false;
  }
  for (std::size_t k = 1; k < value.size(); ++k) {
    if (std::isxdigit(static_cast<unsigned char>(value[k])) == 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

const std::string& XpmPicture::colourAt(int x, int y) const {
  // at() makes an x or y outside the picture, or a key with no colour, throw std::out_of_range
  // instead of reading past the data.
  const char key = rows.at(static_cast<std::size_t>(y)).at(static_cast<std::size_t>(x));
  return colours.at(key);
}

XpmPicture parseXpm(std::string_view text, const std::string& source) {
  const std::vector<QuotedText> strings = quotedTexts(text, source);
  if (strings.empty()) {
    fail(source, 1, "no XPM header", text.substr(0, 20));
  }

  // Four counts, then optionally a hot spot: two more numbers.
  std::vector<int> counts;
  {
    std::istringstream header(strings[0].text);
    for (std::string field; header >> field;) {
      // The six-digit limit keeps std::stoi inside its range: the largest accepted field, 999999,
      // fits in an int.
      if (!isNumber(field) || field.size() > 6) {
        fail(source, strings[0].line, "bad XPM header", strings[0].text);
      }
      counts.push_back(std::stoi(field));
    }
  }
  // Width, height and colour count must be positive; characters per pixel is checked separately
  // below, with its own message.
  if ((counts.size() != 4 && counts.size() != 6) || counts[0] == 0 || counts[1] == 0 ||
      counts[2] == 0) {
    fail(source, strings[0].line, "bad XPM header", strings[0].text);
  }
  XpmPicture picture;
  picture.width = counts[0];
  picture.height = counts[1];
  const int colourCount = counts[2];
  const int charsPerPixel = counts[3];
  if (charsPerPixel != 1) {
    fail(source, strings[0].line, "only one character per pixel is supported", strings[0].text);
  }
  // Header, then one string per colour, then one per row: a 4 by 2 picture with 3 colours needs 6
  // strings.
  const std::size_t expected =
      1 + static_cast<std::size_t>(colourCount) + static_cast<std::size_t>(picture.height);
  if (strings.size() != expected) {
    fail(source, strings.back().line,
         "expected " + std::to_string(expected) + " strings, found " +
             std::to_string(strings.size()) + ", last",
         strings.back().text);
  }

  for (std::size_t k = 1; k <= static_cast<std::size_t>(colourCount); ++k) {
    const QuotedText& entry = strings[k];
    // The key is the entry's first character and may itself be a space, so only the rest is split
    // into fields; for a c #FF0000 the key is a, the kind c and the value #FF0000. The length test
    // keeps substr off an empty entry.
    std::istringstream fields(entry.text.size() > 1 ? entry.text.substr(1) : "");
    std::string kind;
    std::string value;
    std::string extra;
    fields >> kind >> value;
    // Exactly two fields, c and a colour, are allowed; any third field fails.
    if (entry.text.empty() || kind != "c" || !isColourValue(value) || (fields >> extra)) {
      fail(source, entry.line, "bad colour entry", entry.text);
    }
    // emplace keeps the first definition and returns false for a repeated key.
    if (!picture.colours.emplace(entry.text[0], value).second) {
      fail(source, entry.line, "key defined twice", entry.text.substr(0, 1));
    }
  }

  const std::size_t width = static_cast<std::size_t>(picture.width);
  for (std::size_t k = 1 + static_cast<std::size_t>(colourCount); k < strings.size(); ++k) {
    const QuotedText& row = strings[k];
    // The row count needs no check here, because the string count above already equals 1 + colours
    // + height.
    if (row.text.size() != width) {
      fail(source, row.line, "row is not " + std::to_string(width) + " pixels wide", row.text);
    }
    for (const char key : row.text) {
      if (picture.colours.count(key) == 0) {
        fail(source, row.line, "undefined key", std::string(1, key));
      }
    }
    picture.rows.push_back(row.text);
  }
  return picture;
}

XpmPicture readXpm(const std::string& path) {
  // The path also serves as the source named in every error message.
  return parseXpm(readFile(path), path);
}

}  // namespace tintaro::test
