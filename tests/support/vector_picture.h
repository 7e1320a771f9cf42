#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "output/picture_rows.h"

namespace tintaro::test {

// A colour (0xRRGGBB) for every pixel that looks random but is the same in every run: a picture
// whose rows and columns never repeat.
inline std::uint32_t noise(int x, int y) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 2654435761u ^ static_cast<std::uint32_t>(y + 1) * 2246822519u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return h & 0xFFFFFF;
}

// A picture held whole in memory, for feeding encoders known pixels. Each row is its own key
// unless keys are given. row() hands out a scratch copy that the next call overwrites, as a
// picture made row by row does, so an encoder that keeps the pointer too long sees it change.
class VectorPicture : public PictureRows {
 public:
  VectorPicture(int width, int height)
      : m_width(width),
        m_height(height),
        m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3),
        m_scratch(static_cast<std::size_t>(width) * 3) {
    for (int y = 0; y < height; ++y) {
      m_keys.push_back(y);
    }
  }

  // Every pixel from `color(x, y)`, which returns 0xRRGGBB.
  VectorPicture(int width, int height, const std::function<std::uint32_t(int, int)>& color)
      : VectorPicture(width, height) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        setPixel(x, y, color(x, y));
      }
    }
  }

  void setPixel(int x, int y, std::uint32_t rgb) {
    std::uint8_t* p = pixel(x, y);
    p[0] = static_cast<std::uint8_t>(rgb >> 16);
    p[1] = static_cast<std::uint8_t>(rgb >> 8);
    p[2] = static_cast<std::uint8_t>(rgb);
  }

  // Keys are the caller's promise that rows with equal keys have equal pixels.
  void setKeys(std::vector<int> keys) { m_keys = std::move(keys); }

  int width() const override { return m_width; }
  int height() const override { return m_height; }
  int rowKey(int y) const override { return m_keys.at(static_cast<std::size_t>(y)); }
  const std::uint8_t* row(int y) override {
    if (y < 0 || y >= m_height) {
      throw std::out_of_range("row outside the picture");
    }
    ++m_rowCalls;
    const std::uint8_t* source = pixel(0, y);
    m_scratch.assign(source, source + m_scratch.size());
    return m_scratch.data();
  }

  // The whole picture, rows top down, for encoders that take it at once.
  const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
  int rowCalls() const { return m_rowCalls; }

 private:
  std::uint8_t* pixel(int x, int y) {
    return m_pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                              static_cast<std::size_t>(x)) *
                                 3;
  }

  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_pixels;
  std::vector<std::uint8_t> m_scratch;
  std::vector<int> m_keys;
  int m_rowCalls = 0;
};

}  // namespace tintaro::test
