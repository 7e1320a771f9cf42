#include "output/smooth_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tintaro {
namespace {

constexpr int kTile = 8;
// Far below what 8 bits show, far above the rounding errors of the colour conversions.
constexpr double kGreyTolerance = 1e-6;

std::uint8_t rounded(double level) {
  return static_cast<std::uint8_t>(std::clamp(std::floor(level + 0.5), 0.0, 255.0));
}

std::uint8_t dithered(double level, double threshold) {
  return static_cast<std::uint8_t>(std::clamp(std::floor(level + threshold), 0.0, 255.0));
}

}  // namespace

SmoothPicture::SmoothPicture(const GradientSampler& gradient, Orientation orientation, int width,
                             int height, bool dithered)
    : m_orientation(orientation),
      m_width(width),
      m_height(height),
      m_dithered(dithered),
      m_row(static_cast<std::size_t>(width) * 3) {
  sampleAlong(gradient, orientation == Orientation::Horizontal ? width : height);
}

void SmoothPicture::sampleAlong(const GradientSampler& gradient, int length) {
  m_levels.resize(static_cast<std::size_t>(length) * 3);
  for (int i = 0; i < length; ++i) {
    const double t = (i + 0.5) / length;
    double* out = m_levels.data() + 3 * static_cast<std::size_t>(i);
    if (m_dithered) {
      RgbLevels levels = gradient.levelsAt(t);
      // A grey mixed in OKLab comes back with channels a rounding error apart, which a shared
      // threshold could still split into two levels: it is dithered as the grey it is.
      if (std::abs(levels.red - levels.green) < kGreyTolerance &&
          std::abs(levels.green - levels.blue) < kGreyTolerance) {
        levels.red = levels.blue = levels.green;
      }
      out[0] = levels.red;
      out[1] = levels.green;
      out[2] = levels.blue;
    } else {
      // Rounded as the table rounds, so that a picture the width of the table matches it.
      const Rgb color = gradient.colorAt(t);
      out[0] = color.red;
      out[1] = color.green;
      out[2] = color.blue;
    }
  }
}

double SmoothPicture::ditherThreshold(int x, int y) {
  // The rank of (x, y) in the recursive Bayer tile: the bits of x ^ y and y interleaved, in
  // reverse order.
  const int u = (x ^ y) & (kTile - 1);
  const int v = y & (kTile - 1);
  int rank = 0;
  for (int bit = 0; bit < 3; ++bit) {
    rank = rank << 2 | ((u >> bit) & 1) << 1 | ((v >> bit) & 1);
  }
  return (rank + 0.5) / (kTile * kTile);
}

int SmoothPicture::rowKey(int y) const {
  if (m_orientation == Orientation::Horizontal) {
    return m_dithered ? y % kTile : 0;
  }
  if (m_dithered) {
    return y;
  }
  // A row is one colour: rows of the same colour are the same row.
  const double* levels = m_levels.data() + 3 * static_cast<std::size_t>(y);
  return static_cast<int>(levels[0]) << 16 | static_cast<int>(levels[1]) << 8 |
         static_cast<int>(levels[2]);
}

const std::uint8_t* SmoothPicture::row(int y) {
  const int key = rowKey(y);
  if (key != m_rowKey) {
    if (m_orientation == Orientation::Horizontal) {
      fillHorizontalRow(y);
    } else {
      fillVerticalRow(y);
    }
    m_rowKey = key;
  }
  return m_row.data();
}

void SmoothPicture::fillHorizontalRow(int y) {
  std::uint8_t* out = m_row.data();
  const double* levels = m_levels.data();
  for (int x = 0; x < m_width; ++x, out += 3, levels += 3) {
    if (m_dithered) {
      const double threshold = ditherThreshold(x, y);
      out[0] = dithered(levels[0], threshold);
      out[1] = dithered(levels[1], threshold);
      out[2] = dithered(levels[2], threshold);
    } else {
      out[0] = rounded(levels[0]);
      out[1] = rounded(levels[1]);
      out[2] = rounded(levels[2]);
    }
  }
}

void SmoothPicture::fillVerticalRow(int y) {
  const double* levels = m_levels.data() + 3 * static_cast<std::size_t>(y);
  // The row repeats its first tile's width of pixels: that much is made, the rest copied.
  const int made = m_dithered ? std::min(m_width, kTile) : 1;
  std::uint8_t* out = m_row.data();
  for (int x = 0; x < made; ++x) {
    const double threshold = m_dithered ? ditherThreshold(x, y) : 0.5;
    out[3 * x] = dithered(levels[0], threshold);
    out[3 * x + 1] = dithered(levels[1], threshold);
    out[3 * x + 2] = dithered(levels[2], threshold);
  }
  const std::size_t period = 3 * static_cast<std::size_t>(made);
  for (std::size_t filled = period; filled < m_row.size();) {
    const std::size_t copy = std::min(filled, m_row.size() - filled);
    std::memcpy(out + filled, out, copy);
    filled += copy;
  }
}

}  // namespace tintaro
