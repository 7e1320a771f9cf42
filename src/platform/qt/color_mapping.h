#pragma once

#include <QColor>
#include <QPalette>

#include "platform/base/color.h"

namespace tintaro::qt {

// A colour value as the screen shows it: a plain colour is 0x00BBGGRR; the button face and
// window colours are the palette's, so the window follows the desktop's theme.
QColor toQColor(TColor color, const QPalette& palette);

// The palette role a system colour stands for, or NoRole for a plain colour or one without a
// role of its own.
QPalette::ColorRole paletteRole(TColor color);

}  // namespace tintaro::qt
