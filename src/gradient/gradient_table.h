#pragma once

#include <array>
#include <string>
#include <string_view>

#include "gradient/gradient_stops.h"

namespace tintaro {

inline constexpr int kGradientSize = 256;

// 256 colours from the first colour code (index 0) to the second (index 255), one text of
// hexadecimal digits per channel. The end entries are the codes' own characters, unchanged.
struct GradientTable {
  std::array<std::string, kGradientSize> RedCodes;
  std::array<std::string, kGradientSize> GreenCodes;
  std::array<std::string, kGradientSize> BlueCodes;

  std::string entry(int index) const;
};

GradientTable buildGradientTable(std::string_view firstCode, std::string_view secondCode);

// The table along the stop list from the first code (at 0) to the second (at 1), mixed in the
// options' space: entry j is the colour at position j / 255, written as two upper-case digits
// per channel. An end entry that is its code's own colour keeps the code's characters, as in
// the classic table, which the classic options give code for code.
GradientTable buildGradientTable(std::string_view firstCode, std::string_view secondCode,
                                 const GradientOptions& options);

// The colour that a code spells for the table: each pair of characters read as its end entry
// is, so that an unreadable pair counts 0.
Rgb tableColor(std::string_view code);

}  // namespace tintaro
