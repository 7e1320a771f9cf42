#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gradient/gradient_stops.h"
#include "platform/controls/stop_list_dialog.h"

namespace tintaro {

// A stop's colour: exactly six hexadecimal digits, in either case.
std::optional<Rgb> parseStopCode(std::string_view code);

// A stop's position in percent as typed: digits with an optional fraction, then an optional
// "%"; 0 to 100, as a fraction of 1. No sign and no exponent: a position is typed, not computed.
std::optional<double> parseStopPosition(std::string_view text);

// The stops of the stop list dialog's entries; a position left empty spreads the stop between
// its neighbours. Raises StopEntryError for the first entry that is wrong, naming its number,
// the field and the value.
std::vector<ColorStop> stopsFromEntries(const std::vector<StopListEntry>& entries);

// The entries that show `stops`: upper-case codes, positions in percent without trailing zeros.
std::vector<StopListEntry> entriesFromStops(const std::vector<ColorStop>& stops);

// A stop list as the settings keep it: CODE or CODE@PERCENT, separated by single spaces.
std::string storedStops(const std::vector<ColorStop>& stops);
// Raises PlatformError naming the value `valueName` and the part of `text` that is no stop,
// or that there are too many.
std::vector<ColorStop> readStoredStops(std::string_view valueName, std::string_view text);

}  // namespace tintaro
