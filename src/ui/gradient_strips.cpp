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
    // Each colour covers the scratch tile's size from column j on, not column j alone: the
    // preview, repainted after each colour, shows the run sweep across it, colour j over the
    // whole rest of the strip until the next colour starts one column further on. Column j
    // keeps colour j in the end; the hidden vertical strip is painted alike, down its rows.
    strips.horizontal.canvas().fillRect(j, 0, j + tileWidth, tileHeight, color);
    strips.horizontal.repaint();
    strips.vertical.canvas().fillRect(0, j, tileWidth, j + tileHeight, color);
  }
}

}  // namespace tintaro
