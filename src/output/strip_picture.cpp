/*
 * Stretches the strip to the picture size by centre sampling: the constructor maps each picture
 * column to its source column once, and row() copies those pixels from the source row that rowKey
 * picks, rebuilding only when that key changes.
 */
#include "output/strip_picture.h"

#include <cstring>

namespace tintaro {
namespace {

constexpr int kStripLength = 256;
constexpr int kStripDepth = 10;

}  // namespace

StripPicture::StripPicture(const RgbBitmap& strip, Orientation orientation, int width, int height)
    : m_strip(strip),
      m_width(width),
      m_height(height),
      m_sourceHeight(orientation == Orientation::Horizontal ? kStripDepth : kStripLength),
      m_sourceColumns(static_cast<std::size_t>(width)),
      m_row(static_cast<std::size_t>(width) * 3) {
  const int sourceWidth = orientation == Orientation::Horizontal ? kStripLength : kStripDepth;
  for (int x = 0; x < width; ++x) {
    m_sourceColumns[static_cast<std::size_t>(x)] = sourceIndex(x, width, sourceWidth);
  }
}

int StripPicture::sourceIndex(int index, int size, int sourceSize) {
  // Widened to 64 bits so the product cannot overflow. For example, width 512 over 256 maps
  // indices 0, 1, 2 to 0, 0, 1.
  return static_cast<int>((2 * std::int64_t{index} + 1) * sourceSize / (2 * std::int64_t{size}));
}

const std::uint8_t* StripPicture::row(int y) {
  const int key = rowKey(y);
  // m_rowKey starts at -1, which no source row equals, so the first call always fills the row.
  if (key != m_rowKey) {
    const std::uint8_t* source = m_strip.row(key);
    std::uint8_t* out = m_row.data();
    for (const int column : m_sourceColumns) {
      std::memcpy(out, source + 3 * column, 3);
      out += 3;
    }
    m_rowKey = key;
  }
  return m_row.data();
}

}  // namespace tintaro
