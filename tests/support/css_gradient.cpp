/*
 * Reads the linear-gradient calls out of a stylesheet text and works out what a browser would
 * draw, so tests can check generated CSS by colour rather than by its text. writtenGradients finds
 * each call and its matching closing parenthesis. It splits the inside at top-level commas into a
 * head and stops. resolvedPercents places the stops, and srgbColorAt mixes between the two stops
 * around a position. Bad input is reported through gtest expectations, so the test fails but each
 * function still returns a value.
 */
#include "support/css_gradient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace tintaro::test {
namespace {

// The parts of a list split at commas outside parentheses, each without its leading blanks.
std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  // Counts open parentheses, so a comma inside a nested call such as "f(a, b)" does not split the
  // list.
  int depth = 0;
  for (const char c : text) {
    if (c == ',' && depth == 0) {
      parts.push_back(part);
      part.clear();
      continue;
    }
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    // A blank is dropped only while the part is still empty; inner and trailing blanks are kept.
    // Example: "a, b(c, d)" gives "a" and "b(c, d)".
    if (!(part.empty() && c == ' ')) {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

WrittenStop readStop(const std::string& text) {
  const std::size_t blank = text.rfind(' ');
  // The last word counts as a position only when it ends in '%' and its blank does not directly
  // follow an opening parenthesis.
  if (blank != std::string::npos && text.back() == '%' && text[blank - 1] != '(') {
    // Drops the blank before the number and the '%' after it. Example: "#ff0000 25%" gives the
    // number text "25".
    const std::string number = text.substr(blank + 1, text.size() - blank - 2);
    char* end = nullptr;
    const double percent = std::strtod(number.c_str(), &end);
    // strtod must use up the whole number; "25x%" leaves end at 'x' and fails the test.
    EXPECT_EQ(*end, '\0') << "position " << text;
    return {text.substr(0, blank), percent};
  }
  return {text, std::nullopt};
}

std::array<double, 3> hexColor(const std::string& text) {
  EXPECT_EQ(text.size(), 7u) << text;
  EXPECT_EQ(text.front(), '#') << text;
  std::array<double, 3> color{};
  // The size check stops the loop on a malformed text, giving black after the expectations fail,
  // and keeps substr within the string. Example: "#ff8000" gives 255, 128, 0.
  for (std::size_t c = 0; c < 3 && text.size() == 7; ++c) {
    color[c] = static_cast<double>(std::strtol(text.substr(1 + 2 * c, 2).c_str(), nullptr, 16));
  }
  return color;
}

}  // namespace

std::vector<WrittenGradient> writtenGradients(const std::string& css) {
  static const std::string kOpen = "linear-gradient(";
  std::vector<WrittenGradient> gradients;
  // Searching again from at+1 also finds a gradient written inside another gradient's arguments,
  // and reports it separately.
  for (std::size_t at = css.find(kOpen); at != std::string::npos; at = css.find(kOpen, at + 1)) {
    const std::size_t start = at + kOpen.size();
    std::size_t end = start;
    // Depth starts at 1 for the parenthesis that ends kOpen; the loop stops on the ')' that brings
    // it back to 0.
    for (int depth = 1; end < css.size(); ++end) {
      depth += css[end] == '(' ? 1 : css[end] == ')' ? -1 : 0;
      if (depth == 0) {
        break;
      }
    }
    // For an unclosed call, end equals the text's size and the rest of the text is read as the
    // stop list.
    EXPECT_LT(end, css.size()) << "unclosed gradient in " << css;
    const std::vector<std::string> parts = splitList(css.substr(start, end - start));
    // splitList always returns at least one part, so front() exists; that first part is the head.
    WrittenGradient gradient{parts.front(), {}};
    for (std::size_t i = 1; i < parts.size(); ++i) {
      gradient.stops.push_back(readStop(parts[i]));
    }
    gradients.push_back(gradient);
  }
  return gradients;
}

std::vector<double> resolvedPercents(const std::vector<WrittenStop>& stops) {
  std::vector<std::optional<double>> fixed;
  for (const WrittenStop& stop : stops) {
    fixed.push_back(stop.percent);
  }
  if (fixed.empty()) {
    return {};
  }
  if (!fixed.front()) {
    // A missing first position becomes 0 and a missing last one becomes 100.
    fixed.front() = 0.0;
  }
  if (!fixed.back()) {
    fixed.back() = 100.0;
  }
  // Positions never go backwards. Example: 0, 50, 30 gives 0, 50, 50.
  double largest = *fixed.front();
  for (auto& percent : fixed) {
    if (percent) {
      percent = std::max(*percent, largest);
      largest = *percent;
    }
  }
  std::vector<double> result(fixed.size());
  for (std::size_t i = 0; i < fixed.size();) {
    if (fixed[i]) {
      result[i] = *fixed[i];
      ++i;
      continue;
    }
    std::size_t next = i;
    // Ends because the last entry is always set by now.
    while (!fixed[next]) {
      ++next;
    }
    // i is at least 1 here, because the first entry is always set.
    const double before = result[i - 1];
    const double parts = static_cast<double>(next - i + 1);
    for (std::size_t k = i; k < next; ++k) {
      // The run is spread evenly up to the next set position. Example: 0, none, none, 90 gives
      // parts = 3, so the two unset stops get 30 and 60.
      result[k] = before + (*fixed[next] - before) * static_cast<double>(k - i + 1) / parts;
    }
    i = next;
  }
  return result;
}

std::array<double, 3> srgbColorAt(const WrittenGradient& gradient, double t) {
  const std::vector<double> percents = resolvedPercents(gradient.stops);
  const double percent = 100.0 * t;
  std::size_t from = 0;
  // Picks the last stop at or before the position. Where two stops share a position, from passes
  // both, so the later stop's colour is used.
  while (from + 1 < percents.size() && percents[from + 1] <= percent) {
    ++from;
  }
  const std::array<double, 3> start = hexColor(gradient.stops[from].color);
  // Past the last stop, or at or before the first stop's position, the colour is that stop's
  // alone.
  if (from + 1 == percents.size() || percent <= percents[from]) {
    return start;
  }
  const std::array<double, 3> end = hexColor(gradient.stops[from + 1].color);
  // The divisor is never zero here: percents[from] < percent < percents[from + 1].
  const double fraction = (percent - percents[from]) / (percents[from + 1] - percents[from]);
  std::array<double, 3> color{};
  for (std::size_t c = 0; c < 3; ++c) {
    color[c] = start[c] + fraction * (end[c] - start[c]);
  }
  return color;
}

}  // namespace tintaro::test
