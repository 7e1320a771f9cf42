#pragma once

#include <cstdint>

namespace tintaro {

// The platform's colour value: 0x00BBGGRR for a plain colour; a value with the top bit set
// stands for the current colour of a display element whose index is in the low byte.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clBtnFace = 0x8000000F;

inline constexpr bool isSystemColor(TColor color) {
  return (color & 0x80000000u) != 0;
}

// The plain colour that a system colour currently stands for; a plain colour is returned as is.
TColor colorToRgb(TColor color);

inline constexpr std::uint8_t redOf(TColor c) {
  return static_cast<std::uint8_t>(c & 0xFF);
}
inline constexpr std::uint8_t greenOf(TColor c) {
  return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
inline constexpr std::uint8_t blueOf(TColor c) {
  return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}
inline constexpr TColor rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return TColor{r} | (TColor{g} << 8) | (TColor{b} << 16);
}

}  // namespace tintaro
