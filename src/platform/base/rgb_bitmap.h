#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/color.h"

namespace tintaro {

// A picture of 8-bit red, green and blue per pixel, rows top down, three bytes per pixel in
// the order red, green, blue, so that a row can go to an encoder as it is.
class RgbBitmap {
 public:
  // A new bitmap is white in every pixel, like a fresh drawing surface.
  RgbBitmap(int width, int height);

  int width() const { return m_width; }
  int height() const { return m_height; }

  TColor pixel(int x, int y) const;
  void setPixel(int x, int y, TColor color);
  const std::uint8_t* row(int y) const { return m_pixels.data() + offset(0, y); }

  // Fills the rectangle [left, right) x [top, bottom), clipped to the bitmap.
  void fillRect(int left, int top, int right, int bottom, TColor color);

  // Copies `source` unchanged with its top-left corner at (left, top); what lies outside is
  // cut off.
  void draw(int left, int top, const RgbBitmap& source);

 private:
  std::size_t offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
            static_cast<std::size_t>(x)) *
           3;
  }

  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_pixels;
};

}  // namespace tintaro
