/*
 * Stores pixels as packed red, green and blue bytes, converting to and from TColor in setPixel and
 * pixel. fillRect and draw clip to the bitmap, then copy whole row spans with memcpy; pixel,
 * setPixel and row do no bounds checks.
 */
#include "platform/base/rgb_bitmap.h"

#include <algorithm>
#include <cstring>

namespace tintaro {

// Negative sizes become an empty bitmap; every byte starts at 0xFF, which is white.
RgbBitmap::RgbBitmap(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 3, 0xFF) {}

TColor RgbBitmap::pixel(int x, int y) const {
  const std::uint8_t* p = m_pixels.data() + offset(x, y);
  return rgb(p[0], p[1], p[2]);
}

void RgbBitmap::setPixel(int x, int y, TColor color) {
  std::uint8_t* p = m_pixels.data() + offset(x, y);
  p[0] = redOf(color);
  p[1] = greenOf(color);
  p[2] = blueOf(color);
}

void RgbBitmap::fillRect(int left, int top, int right, int bottom, TColor color) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, m_width);
  bottom = std::min(bottom, m_height);
  if (left >= right || top >= bottom) {
    return;
  }
  // Build the first row once, then copy it: rows are contiguous bytes.
  std::uint8_t* first = m_pixels.data() + offset(left, top);
  for (int x = left; x < right; ++x) {
    setPixel(x, top, color);
  }
  const auto rowBytes = static_cast<std::size_t>(right - left) * 3;
  for (int y = top + 1; y < bottom; ++y) {
    std::memcpy(m_pixels.data() + offset(left, y), first, rowBytes);
  }
}

void RgbBitmap::draw(int left, int top, const RgbBitmap& source) {
  const int x0 = std::max(left, 0);
  const int x1 = std::min(left + source.width(), m_width);
  if (x0 >= x1) {
    return;
  }
  const auto bytes = static_cast<std::size_t>(x1 - x0) * 3;
  // Rows are clipped here and columns above. For example, a 4-wide source at left -1 on a 10-wide
  // target copies source columns 1 to 3 into target columns 0 to 2.
  for (int y = std::max(top, 0); y < std::min(top + source.height(), m_height); ++y) {
    std::memcpy(m_pixels.data() + offset(x0, y),
                source.m_pixels.data() + source.offset(x0 - left, y - top), bytes);
  }
}

}  // namespace tintaro
