#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "output/picture_rows.h"

namespace tintaro {

// The colours of a picture as the entries of a PNG palette, in the order in which they first
// appear, top row first. A picture of more than 256 colours has none.
class PngPalette {
 public:
  static constexpr int kMaxColours = 256;

  // Reads each run of rows with equal keys once and stops at the 257th colour.
  static std::optional<PngPalette> of(PictureRows& rows);

  int size() const { return static_cast<int>(m_rgb.size() / 3); }
  // size() entries of red, green and blue.
  const std::vector<std::uint8_t>& rgb() const { return m_rgb; }

  // Each pixel of an RGB row as its palette index; every colour must be in the palette.
  void toIndices(const std::uint8_t* rgbRow, int width, std::uint8_t* indices) const;

 private:
  // Open addressing over twice the most colours keeps every probe short.
  static constexpr std::size_t kSlots = 2 * kMaxColours;
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

  // Adds the row's new colours; false once there are too many.
  bool addRow(const std::uint8_t* rgbRow, int width);
  std::size_t slotOf(std::uint32_t colour) const;

  std::vector<std::uint8_t> m_rgb;
  std::array<std::uint32_t, kSlots> m_colours{};
  std::array<std::uint8_t, kSlots> m_indices{};
};

}  // namespace tintaro
