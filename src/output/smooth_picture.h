#pragma once

#include <cstdint>
#include <vector>

#include "gradient/gradient_stops.h"
#include "output/picture_rows.h"
#include "output/strip_picture.h"

namespace tintaro {

// How a picture is made from the gradient: stretched from the 256-entry table (the classic
// picture), from the continuous gradient rounded to 8 bits, or from it dithered to 8 bits.
enum class PictureMode { Table, Smooth, Dithered };

// A picture of the continuous gradient, made one row at a time: each column (each row, when
// vertical) has the colour at its centre, position (x + 0.5) / width along the gradient. A
// 256-entry table stretched over a wide picture shows steps; this shows none beyond 8-bit
// rounding, and dithered not even those.
//
// Dithering is ordered, with one 8 x 8 Bayer threshold per pixel shared by red, green and
// blue: a pixel takes the level below its exact value or the one above, never further, and a
// grey stays grey. A fixed tile needs no state from row to row, so the picture still streams in
// constant memory and the same options always give the same bytes; error diffusion would need
// neither. Bayer's tile, rather than a blue-noise tile, needs no table of numbers to ship and
// repeats every 8 pixels, which keeps the rows of a horizontal picture to 8 different ones.
class SmoothPicture : public PictureRows {
 public:
  SmoothPicture(const GradientSampler& gradient, Orientation orientation, int width, int height,
                bool dithered);

  int width() const override { return m_width; }
  int height() const override { return m_height; }
  int rowKey(int y) const override;
  const std::uint8_t* row(int y) override;

  // The threshold that pixel (x, y) adds before its exact level is rounded down, above 0 and
  // below 1: the Bayer matrix's rank of the pixel's place in the tile, plus a half, over 64.
  static double ditherThreshold(int x, int y);

 private:
  // The exact levels along the gradient's length, three per position.
  void sampleAlong(const GradientSampler& gradient, int length);
  void fillHorizontalRow(int y);
  void fillVerticalRow(int y);

  Orientation m_orientation;
  int m_width;
  int m_height;
  bool m_dithered;
  std::vector<double> m_levels;
  std::vector<std::uint8_t> m_row;
  int m_rowKey = -1;
};

}  // namespace tintaro
