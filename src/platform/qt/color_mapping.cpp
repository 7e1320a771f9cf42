/*
 * Turns model colours into Qt colours: a system colour with a palette role takes the palette's
 * colour, and any other colour goes through RGB.
 */
#include "platform/qt/color_mapping.h"

namespace tintaro::qt {

QPalette::ColorRole paletteRole(TColor color) {
  if (!isSystemColor(color)) {
    return QPalette::NoRole;
  }
  // Only the low byte is compared, for the colour and for each constant alike.
  switch (color & 0xFFu) {
    case clBtnFace & 0xFFu:
      return QPalette::Button;
    case clWindow & 0xFFu:
      return QPalette::Base;
    case clWindowText & 0xFFu:
      return QPalette::Text;
    default:
      return QPalette::NoRole;
  }
}

QColor toQColor(TColor color, const QPalette& palette) {
  if (const QPalette::ColorRole role = paletteRole(color); role != QPalette::NoRole) {
    return palette.color(role);
  }
  const TColor plain = colorToRgb(color);
  return QColor(redOf(plain), greenOf(plain), blueOf(plain));
}

}  // namespace tintaro::qt
