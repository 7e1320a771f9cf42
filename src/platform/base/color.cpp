#include "platform/base/color.h"

#include <array>

namespace tintaro {
namespace {

// The classic light desktop scheme, which the window's look was designed for.
constexpr std::array<TColor, 31> kSystemColors = {
    rgb(0xD4, 0xD0, 0xC8),  // 0 scroll bar
    rgb(0x3A, 0x6E, 0xA5),  // 1 background
    rgb(0x0A, 0x24, 0x6A),  // 2 active caption
    rgb(0x80, 0x80, 0x80),  // 3 inactive caption
    rgb(0xD4, 0xD0, 0xC8),  // 4 menu
    rgb(0xFF, 0xFF, 0xFF),  // 5 window
    rgb(0x00, 0x00, 0x00),  // 6 window frame
    rgb(0x00, 0x00, 0x00),  // 7 menu text
    rgb(0x00, 0x00, 0x00),  // 8 window text
    rgb(0xFF, 0xFF, 0xFF),  // 9 caption text
    rgb(0xD4, 0xD0, 0xC8),  // 10 active border
    rgb(0xD4, 0xD0, 0xC8),  // 11 inactive border
    rgb(0x80, 0x80, 0x80),  // 12 application workspace
    rgb(0x0A, 0x24, 0x6A),  // 13 highlight
    rgb(0xFF, 0xFF, 0xFF),  // 14 highlight text
    rgb(0xD4, 0xD0, 0xC8),  // 15 button face
    rgb(0x80, 0x80, 0x80),  // 16 button shadow
    rgb(0x80, 0x80, 0x80),  // 17 grey text
    rgb(0x00, 0x00, 0x00),  // 18 button text
    rgb(0xD4, 0xD0, 0xC8),  // 19 inactive caption text
    rgb(0xFF, 0xFF, 0xFF),  // 20 button highlight
    rgb(0x40, 0x40, 0x40),  // 21 3D dark shadow
    rgb(0xD4, 0xD0, 0xC8),  // 22 3D light
    rgb(0x00, 0x00, 0x00),  // 23 info text
    rgb(0xFF, 0xFF, 0xE1),  // 24 info background
    rgb(0xB5, 0xB5, 0xB5),  // 25 alternate button face
    rgb(0x00, 0x00, 0xFF),  // 26 hot light
    rgb(0xA6, 0xCA, 0xF0),  // 27 gradient active caption
    rgb(0xC0, 0xC0, 0xC0),  // 28 gradient inactive caption
    rgb(0x31, 0x6A, 0xC5),  // 29 menu highlight
    rgb(0xEC, 0xE9, 0xD8),  // 30 menu bar
};

}  // namespace

TColor colorToRgb(TColor color) {
  if (!isSystemColor(color)) {
    return color;
  }
  const auto index = color & 0xFF;
  return index < kSystemColors.size() ? kSystemColors[index] : clBlack;
}

}  // namespace tintaro
