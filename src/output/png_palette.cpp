/*
 * Collects a picture's distinct colours, up to 256, and turns RGB rows into palette indices
 * through an open-addressed hash table; of() hands each new row to addRow, which stores each new
 * colour with its index, and toIndices finds indices by the same probe.
 */
#include "output/png_palette.h"

namespace tintaro {
namespace {

// Packs a pixel into 24 bits, so no colour can equal kEmpty, whose top byte is set.
std::uint32_t colourAt(const std::uint8_t* pixel) {
  return std::uint32_t{pixel[0]} << 16 | std::uint32_t{pixel[1]} << 8 | pixel[2];
}

}  // namespace

std::optional<PngPalette> PngPalette::of(PictureRows& rows) {
  PngPalette palette;
  palette.m_colours.fill(kEmpty);
  LastRowKey fetched;
  for (int y = 0; y < rows.height(); ++y) {
    if (fetched.repeats(rows.rowKey(y))) {
      continue;
    }
    if (!palette.addRow(rows.row(y), rows.width())) {
      return std::nullopt;
    }
  }
  return palette;
}

std::size_t PngPalette::slotOf(std::uint32_t colour) const {
  // A multiplicative hash spreads neighbouring gradient colours over the table.
  std::size_t slot = (colour * 2654435761u >> 16) % kSlots;
  // At most 256 of the 512 slots are ever filled, so this probe always reaches an empty slot or
  // the colour.
  while (m_colours[slot] != kEmpty && m_colours[slot] != colour) {
    slot = (slot + 1) % kSlots;
  }
  return slot;
}

bool PngPalette::addRow(const std::uint8_t* rgbRow, int width) {
  std::uint32_t previous = kEmpty;
  for (int x = 0; x < width; ++x) {
    const std::uint32_t colour = colourAt(rgbRow + 3 * x);
    // A pixel equal to the one before needs no lookup; previous starts at kEmpty, which no packed
    // colour equals.
    if (colour == previous) {
      continue;
    }
    previous = colour;
    const std::size_t slot = slotOf(colour);
    if (m_colours[slot] == colour) {
      continue;
    }
    if (size() == kMaxColours) {
      return false;
    }
    m_colours[slot] = colour;
    m_indices[slot] = static_cast<std::uint8_t>(size());
    m_rgb.insert(m_rgb.end(), rgbRow + 3 * x, rgbRow + 3 * x + 3);
  }
  return true;
}

void PngPalette::toIndices(const std::uint8_t* rgbRow, int width, std::uint8_t* indices) const {
  std::uint32_t previous = kEmpty;
  std::uint8_t index = 0;
  for (int x = 0; x < width; ++x) {
    const std::uint32_t colour = colourAt(rgbRow + 3 * x);
    if (colour != previous) {
      previous = colour;
      index = m_indices[slotOf(colour)];
    }
    indices[x] = index;
  }
}

}  // namespace tintaro
