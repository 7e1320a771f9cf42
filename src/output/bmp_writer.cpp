#include "output/bmp_writer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tintaro {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kHeaderSize = kFileHeaderSize + kInfoHeaderSize;
// At least the file's own buffer, so each write goes past that buffer straight to the file.
constexpr std::size_t kChunkSize = std::size_t{1} << 20;

void putLe16(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value);
  out[1] = static_cast<std::uint8_t>(value >> 8);
}

void putLe32(std::uint8_t* out, std::uint32_t value) {
  putLe16(out, value);
  putLe16(out + 2, value >> 16);
}

void writeHeaders(ByteSink& sink, std::uint32_t width, std::uint32_t height,
                  std::uint32_t imageSize) {
  std::uint8_t header[kHeaderSize] = {};
  header[0] = 'B';
  header[1] = 'M';
  putLe32(header + 2, static_cast<std::uint32_t>(kHeaderSize) + imageSize);
  putLe32(header + 10, static_cast<std::uint32_t>(kHeaderSize));
  std::uint8_t* info = header + kFileHeaderSize;
  putLe32(info, static_cast<std::uint32_t>(kInfoHeaderSize));
  putLe32(info + 4, width);
  // A positive height marks the rows as stored from the bottom up.
  putLe32(info + 8, height);
  putLe16(info + 12, 1);
  putLe16(info + 14, 24);
  putLe32(info + 20, imageSize);
  // Compression, resolution and colour counts stay 0.
  sink.write(header, sizeof header);
}

}  // namespace

void writeBmp(ByteSink& sink, PictureRows& rows) {
  const int width = std::max(rows.width(), 0);
  const int height = std::max(rows.height(), 0);
  const std::size_t pixelBytes = static_cast<std::size_t>(width) * 3;
  const std::size_t stride = (pixelBytes + 3) & ~std::size_t{3};
  writeHeaders(sink, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
               static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height)));
  if (height == 0 || stride == 0) {
    return;
  }

  // A chunk of whole rows. Each slot remembers which row key it holds, so a run of equal rows
  // fills a chunk once and is then written from it again as it stands; the padding bytes are
  // zero from the start and never touched.
  const std::size_t slots =
      std::min(static_cast<std::size_t>(height), (kChunkSize + stride - 1) / stride);
  std::vector<std::uint8_t> chunk(slots * stride);
  std::vector<LastRowKey> slotKeys(slots);
  std::vector<std::uint8_t> converted(pixelBytes);
  LastRowKey convertedKey;

  std::size_t used = 0;
  for (int y = height - 1; y >= 0; --y) {
    const int key = rows.rowKey(y);
    if (!slotKeys[used].repeats(key)) {
      if (!convertedKey.repeats(key)) {
        const std::uint8_t* rgb = rows.row(y);
        for (std::size_t i = 0; i < pixelBytes; i += 3) {
          converted[i] = rgb[i + 2];
          converted[i + 1] = rgb[i + 1];
          converted[i + 2] = rgb[i];
        }
      }
      std::memcpy(chunk.data() + used * stride, converted.data(), pixelBytes);
    }
    if (++used == slots || y == 0) {
      sink.write(chunk.data(), used * stride);
      used = 0;
    }
  }
}

}  // namespace tintaro
