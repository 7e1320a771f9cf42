#pragma once

#include <array>
#include <string>
#include <string_view>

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

}  // namespace tintaro
