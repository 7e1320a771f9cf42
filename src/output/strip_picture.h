#pragma once

#include <cstdint>
#include <vector>

#include "output/picture_rows.h"
#include "platform/base/rgb_bitmap.h"

namespace tintaro {

enum class Orientation { Horizontal, Vertical };

// A strip stretched to width x height, made one row at a time. The source is the strip's
// first 256 x 10 pixels (horizontal) or 10 x 256 pixels (vertical).
//
// Each picture pixel samples the source at its centre: picture column x shows source column
// floor((2x + 1) * S / (2 * width)) for a source S columns wide, and likewise for rows. So
// 256 columns map one to one, 512 give every colour two columns, mirroring the colours
// mirrors the picture, and both edges show the gradient's own end colours.
class StripPicture : public PictureRows {
 public:
  StripPicture(const RgbBitmap& strip, Orientation orientation, int width, int height);

  int width() const override { return m_width; }
  int height() const override { return m_height; }
  int rowKey(int y) const override { return sourceIndex(y, m_height, m_sourceHeight); }
  const std::uint8_t* row(int y) override;

  // The source index that picture index `index` of `size` samples in a source of `sourceSize`.
  static int sourceIndex(int index, int size, int sourceSize);

 private:
  const RgbBitmap& m_strip;
  int m_width;
  int m_height;
  int m_sourceHeight;
  std::vector<int> m_sourceColumns;
  std::vector<std::uint8_t> m_row;
  int m_rowKey = -1;
};

}  // namespace tintaro
