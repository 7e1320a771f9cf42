/*
 * Converts colour stops between the dialog's text entries, the stops themselves and the single
 * string the settings keep. Positions are held as fractions of 1 but shown and typed in percent.
 * storedStops goes through entriesFromStops, and readStoredStops splits its string into entries,
 * checks each one and then builds the stops with stopsFromEntries, so both directions share one
 * text form.
 */
#include "ui/stop_entries.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/base/errors.h"
#include "platform/base/int_conversion.h"

namespace tintaro {
namespace {

std::string stopNumber(std::size_t row) {
  return "Farbstopp " + intToStr(static_cast<std::int64_t>(row + 1));
}

// Two hexadecimal digits per channel, upper case.
std::string codeOf(const Rgb& color) {
  // The buffer holds six digits and the terminating NUL; masking with 0xFF keeps each channel to
  // two digits, so {255, 128, 0} gives FF8000.
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", color.red & 0xFF, color.green & 0xFF,
                color.blue & 0xFF);
  return text;
}

// Percent with at most six decimals and no trailing zeros, which reads back as the same stop.
std::string percentOf(double position) {
  char text[32];
  // Written in fixed notation with six decimals, then trailing zeros and a bare point are cut:
  // 0.125 gives 12.500000 and then 12.5, and 0.5 gives 50.
  const auto [end, status] =
      std::to_chars(text, text + sizeof text, position * 100.0, std::chars_format::fixed, 6);
  std::string result(text, status == std::errc() ? end : text);
  if (const auto point = result.find('.'); point != std::string::npos) {
    while (result.back() == '0') {
      result.pop_back();
    }
    if (result.back() == '.') {
      result.pop_back();
    }
  }
  return result;
}

}  // namespace

std::optional<Rgb> parseStopCode(std::string_view code) {
  if (code.size() != 6) {
    return std::nullopt;
  }
  int channels[3] = {};
  for (std::size_t i = 0; i < 6; ++i) {
    const int digit = hexDigitValue(code[i]);
    if (digit < 0) {
      return std::nullopt;
    }
    // Each pair of digits builds one channel, high digit first: "1a2B3c" gives 26, 43 and 60.
    channels[i / 2] = channels[i / 2] * 16 + digit;
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

std::optional<double> parseStopPosition(std::string_view text) {
  // Only one trailing % is removed, so "50%" reads as 50, and "%" alone leaves an empty text that
  // fails below.
  if (!text.empty() && text.back() == '%') {
    text.remove_suffix(1);
  }
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  while (i < text.size() && isDigit(text[i])) {
    ++i;
  }
  // Digits are needed before any point, so ".5" fails here, and "5." fails below because no digits
  // follow the point.
  if (i == 0) {
    return std::nullopt;
  }
  if (i < text.size() && text[i] == '.') {
    const std::size_t fraction = ++i;
    while (i < text.size() && isDigit(text[i])) {
      ++i;
    }
    if (i == fraction) {
      return std::nullopt;
    }
  }
  if (i != text.size()) {
    return std::nullopt;
  }
  double percent = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), percent);
  // The form is checked already and allows no sign, so only the upper bound needs a test: "100.5"
  // fails, and "50" gives 0.5.
  if (status != std::errc() || end != text.data() + text.size() || percent > 100.0) {
    return std::nullopt;
  }
  return percent / 100.0;
}

std::vector<ColorStop> stopsFromEntries(const std::vector<StopListEntry>& entries) {
  std::vector<ColorStop> stops;
  for (std::size_t row = 0; row < entries.size(); ++row) {
    const StopListEntry& entry = entries[row];
    const auto color = parseStopCode(entry.code);
    if (!color) {
      // The error carries the row counted from 0, but its text counts from 1 through stopNumber.
      throw StopEntryError(row, StopField::Code,
                           stopNumber(row) + ", Farbcode '" + entry.code +
                               "': ein Farbcode hat sechs Hexadezimalziffern (0 bis 9, A bis F)");
    }
    ColorStop stop{*color, std::nullopt};
    if (!entry.position.empty()) {
      stop.position = parseStopPosition(entry.position);
      if (!stop.position) {
        throw StopEntryError(row, StopField::Position,
                             stopNumber(row) + ", Position '" + entry.position +
                                 "': eine Position ist eine Zahl von 0 bis 100 oder leer");
      }
    }
    stops.push_back(stop);
  }
  return stops;
}

std::vector<StopListEntry> entriesFromStops(const std::vector<ColorStop>& stops) {
  std::vector<StopListEntry> entries;
  for (const ColorStop& stop : stops) {
    entries.push_back({codeOf(stop.color), stop.position ? percentOf(*stop.position) : ""});
  }
  return entries;
}

std::string storedStops(const std::vector<ColorStop>& stops) {
  std::string text;
  for (const StopListEntry& entry : entriesFromStops(stops)) {
    if (!text.empty()) {
      text += ' ';
    }
    text += entry.code;
    if (!entry.position.empty()) {
      text += '@' + entry.position;
    }
  }
  return text;
}

std::vector<ColorStop> readStoredStops(std::string_view valueName, std::string_view text) {
  std::vector<StopListEntry> entries;
  std::size_t begin = 0;
  // The <= lets the part after the last space be read; an empty text, a doubled space or a
  // trailing space yields an empty part, which is no code and raises the error.
  while (begin <= text.size()) {
    const std::size_t end = std::min(text.find(' ', begin), text.size());
    const std::string_view part = text.substr(begin, end - begin);
    const std::size_t at = part.find('@');
    entries.push_back({std::string(part.substr(0, at)),
                       at == std::string_view::npos ? "" : std::string(part.substr(at + 1))});
    // A position is checked only after '@', but then even an empty one fails: "FF0000@" is refused
    // here, although stopsFromEntries would take an empty position as none.
    const bool stop = !parseStopCode(entries.back().code) ||
                      (at != std::string_view::npos && !parseStopPosition(entries.back().position));
    if (stop) {
      throw PlatformError("Gespeicherte Farbstopps '" + std::string(valueName) + "': '" +
                          std::string(part) + "' ist kein Farbstopp (CODE oder CODE@POSITION)");
    }
    begin = end + 1;
  }
  // The count is tested only after every part is parsed, so a malformed part is reported before
  // too many stops.
  if (entries.size() > static_cast<std::size_t>(kMaxExtraStops)) {
    throw PlatformError("Gespeicherte Farbstopps '" + std::string(valueName) + "': mehr als " +
                        intToStr(kMaxExtraStops) + " Farbstopps");
  }
  return stopsFromEntries(entries);
}

}  // namespace tintaro
