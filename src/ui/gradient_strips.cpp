#include "ui/gradient_strips.h"

#include "gradient/color_codes.h"

namespace tintaro {

void drawGradientStrips(const GradientTable& table, std::string_view firstCode,
                        const GradientStrips& strips) {
  // Only whether the first code converts matters here: it fails before any bitmap changes.
  static_cast<void>(html2Color(firstCode));

  strips.scratch.clearPicture();
  const int tileWidth = strips.scratch.canvas().width();
  const int tileHeight = strips.scratch.canvas().height();
  strips.horizontal.setPicture(strips.scratch.canvas());
  strips.horizontal.repaint();
  strips.scratch.clearPicture();

  for (int j = 0; j < kGradientSize; ++j) {
    const TColor color = html2Color(table.entry(j));
    // Each colour is a fresh white tile flood-filled from its corner; with no black pixel to
    // stop it the fill covers the whole tile, so painting the tile's footprint on each strip
    // gives the same pixels. Each footprint starts one column (row) further on, so the last
    // one to reach column (row) j is colour j's, and the preview meanwhile shows colour j in
    // the whole rest of the strip.
    strips.horizontal.canvas().fillRect(j, 0, j + tileWidth, tileHeight, color);
    strips.horizontal.repaint();
    strips.vertical.canvas().fillRect(0, j, tileWidth, j + tileHeight, color);
  }
}

}  // namespace tintaro
