#pragma once

#include <string>
#include <string_view>

#include "platform/base/color.h"

namespace tintaro {

// RRGGBB to the colour value 0x00BBGGRR. A code shorter than six characters is filled with
// zeros on the left, characters after the sixth are ignored; a code that is not hexadecimal
// raises ConvertError naming the rearranged text ("$00" + blue, green and red pair).
TColor html2Color(std::string_view code);

// The colour value as six upper-case hexadecimal digits RRGGBB; a system colour is first
// replaced by the colour it currently stands for.
std::string color2Html(TColor color);

}  // namespace tintaro
