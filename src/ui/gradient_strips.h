#pragma once

#include <string_view>

#include "gradient/gradient_table.h"
#include "platform/controls/image_control.h"

namespace tintaro {

// The image controls that show the gradient: the horizontal strip (256 x 25, the preview),
// the vertical strip (25 x 256) and the scratch tile (256 x 25).
struct GradientStrips {
  ImageControl& horizontal;
  ImageControl& vertical;
  ImageControl& scratch;
};

// Draws the table into the strips so that column j of the horizontal strip and row j of the
// vertical strip hold colour j. Raises the conversion error when the first code, or the
// second when its turn comes, is not hexadecimal; what was drawn by then stays.
void drawGradientStrips(const GradientTable& table, std::string_view firstCode,
                        const GradientStrips& strips);

}  // namespace tintaro
