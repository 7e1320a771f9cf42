#include "output/png_reuse_writer.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "output/png_palette.h"
#include "platform/base/errors.h"

namespace tintaro {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kFilterNone = 0;
constexpr std::uint8_t kFilterUp = 2;
// Compressed data is written in chunks of this size; larger ones save nothing worth having.
constexpr std::size_t kChunkData = std::size_t{64} << 10;
// Enough to hold the distinct rows of a dithered picture's tile several times over, while a
// picture of only different rows keeps its memory bounded.
constexpr std::size_t kMaxReusedPairs = 64;
constexpr std::size_t kMaxReusedBytes = std::size_t{4} << 20;

void putBigEndian(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value >> 24);
  out += static_cast<char>(value >> 16);
  out += static_cast<char>(value >> 8);
  out += static_cast<char>(value);
}

// Writes whole chunks: length, type, data, and the CRC of type and data.
class ChunkWriter {
 public:
  explicit ChunkWriter(ByteSink& sink) : m_sink(sink) {}

  void write(const char* type, const void* data, std::size_t size) {
    std::string head;
    putBigEndian(head, static_cast<std::uint32_t>(size));
    head.append(type, 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (size > 0) {
      crc = crc32_z(crc, static_cast<const Bytef*>(data), size);
    }
    m_sink.write(head);
    if (size > 0) {
      m_sink.write(data, size);
    }
    std::string tail;
    putBigEndian(tail, static_cast<std::uint32_t>(crc));
    m_sink.write(tail);
  }

 private:
  ByteSink& m_sink;
};

// The image data: a zlib stream of the filtered rows, written in IDAT chunks as it fills. Raw
// deflate blocks are made here and the zlib header and checksum put around them, so that bytes
// compressed once can be written again.
class ImageData {
 public:
  explicit ImageData(ChunkWriter& chunks) : m_chunks(chunks) {
    // Level 6 finds the repeats in rows of a short pattern; such rows compress to almost
    // nothing, and the rows of a gradient are few.
    if (deflateInit2(&m_stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw OutOfResourcesError();
    }
    m_pending.assign({0x78, 0x9C});
  }
  ~ImageData() { deflateEnd(&m_stream); }
  ImageData(const ImageData&) = delete;
  ImageData& operator=(const ImageData&) = delete;

  // Compresses a row into the stream; with `alone`, as blocks that start from an empty
  // dictionary and end byte-aligned, whose bytes are returned for use again.
  std::string add(const std::vector<std::uint8_t>& row, bool alone) {
    if (alone && m_sinceReset) {
      run(nullptr, 0, Z_FULL_FLUSH, nullptr);
    }
    std::string compressed;
    run(row.data(), row.size(), alone ? Z_FULL_FLUSH : Z_NO_FLUSH, alone ? &compressed : nullptr);
    m_sinceReset = !alone;
    m_adler = adler32_z(m_adler, row.data(), row.size());
    return compressed;
  }

  // Writes again the bytes `add` returned for a row of `size` bytes whose checksum is `adler`.
  void repeat(const std::string& compressed, uLong adler, std::size_t size) {
    if (m_sinceReset) {
      run(nullptr, 0, Z_FULL_FLUSH, nullptr);
      m_sinceReset = false;
    }
    append(compressed.data(), compressed.size());
    m_adler = adler32_combine(m_adler, adler, static_cast<z_off_t>(size));
  }

  void finish() {
    run(nullptr, 0, Z_FINISH, nullptr);
    std::string tail;
    putBigEndian(tail, static_cast<std::uint32_t>(m_adler));
    append(tail.data(), tail.size());
    if (!m_pending.empty()) {
      m_chunks.write("IDAT", m_pending.data(), m_pending.size());
      m_pending.clear();
    }
  }

 private:
  void run(const std::uint8_t* data, std::size_t size, int flush, std::string* copy) {
    m_stream.next_in = const_cast<Bytef*>(data);
    m_stream.avail_in = static_cast<uInt>(size);
    std::array<std::uint8_t, 16384> out{};
    do {
      m_stream.next_out = out.data();
      m_stream.avail_out = static_cast<uInt>(out.size());
      // Only a stream in an inconsistent state is refused; lack of room is not an error here.
      if (deflate(&m_stream, flush) == Z_STREAM_ERROR) {
        throw PlatformError("zlib: deflate refused the stream");
      }
      const std::size_t made = out.size() - m_stream.avail_out;
      append(out.data(), made);
      if (copy != nullptr) {
        copy->append(reinterpret_cast<const char*>(out.data()), made);
      }
    } while (m_stream.avail_out == 0 || m_stream.avail_in > 0);
  }

  void append(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_pending.insert(m_pending.end(), bytes, bytes + size);
    while (m_pending.size() >= kChunkData) {
      m_chunks.write("IDAT", m_pending.data(), kChunkData);
      m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<long>(kChunkData));
    }
  }

  ChunkWriter& m_chunks;
  z_stream m_stream{};
  std::vector<std::uint8_t> m_pending;
  uLong m_adler = adler32(0, nullptr, 0);
  bool m_sinceReset = false;
};

struct Reused {
  std::string compressed;
  uLong adler;
};

void writeHeader(ChunkWriter& chunks, ByteSink& sink, const PictureRows& rows,
                 const std::optional<PngPalette>& palette) {
  sink.write(kSignature.data(), kSignature.size());
  std::string header;
  putBigEndian(header, static_cast<std::uint32_t>(rows.width()));
  putBigEndian(header, static_cast<std::uint32_t>(rows.height()));
  header += static_cast<char>(8);                // bits per sample
  header += static_cast<char>(palette ? 3 : 2);  // palette or RGB
  header += std::string(3, '\0');                // deflate, adaptive filters, no interlace
  chunks.write("IHDR", header.data(), header.size());
  if (palette) {
    chunks.write("PLTE", palette->rgb().data(), palette->rgb().size());
  }
}

}  // namespace

void writePngReusingRows(ByteSink& sink, PictureRows& rows) {
  const std::optional<PngPalette> palette = PngPalette::of(rows);
  const auto width = static_cast<std::size_t>(rows.width());
  const std::size_t rowBytes = 1 + width * (palette ? 1 : 3);
  ChunkWriter chunks(sink);
  writeHeader(chunks, sink, rows, palette);
  ImageData data(chunks);

  // The rows as stored: the filter byte, then palette indices or RGB samples. `above` holds the
  // samples of the row above when `aboveKey` names it: rows with one key have the same samples.
  std::vector<std::uint8_t> samples(rowBytes);
  std::vector<std::uint8_t> above(rowBytes);
  std::optional<int> aboveKey;
  std::vector<std::uint8_t> filtered(rowBytes);
  const auto fetch = [&](int y, std::vector<std::uint8_t>& into) {
    const std::uint8_t* rgb = rows.row(y);
    if (palette) {
      palette->toIndices(rgb, rows.width(), into.data() + 1);
    } else {
      std::memcpy(into.data() + 1, rgb, rowBytes - 1);
    }
  };
  std::vector<std::uint8_t> zeros(rowBytes);
  zeros[0] = kFilterUp;
  std::optional<Reused> zeroRow;
  std::map<std::pair<int, int>, Reused> pairs;
  std::size_t reusedBytes = 0;
  int keyAbove = 0;
  for (int y = 0; y < rows.height(); ++y) {
    const int key = rows.rowKey(y);
    if (y > 0 && key == keyAbove) {
      if (!zeroRow) {
        const std::string compressed = data.add(zeros, true);
        zeroRow = Reused{compressed, adler32_z(adler32(0, nullptr, 0), zeros.data(), rowBytes)};
      } else {
        data.repeat(zeroRow->compressed, zeroRow->adler, rowBytes);
      }
      continue;
    }
    const auto pair = std::pair{y > 0 ? keyAbove : key, key};
    if (const auto known = pairs.find(pair); y > 0 && known != pairs.end()) {
      data.repeat(known->second.compressed, known->second.adler, rowBytes);
    } else {
      // "Up" for every row but the first: the rows of a gradient differ little from their
      // neighbours, those of a dithered one by a level at most.
      if (y > 0 && aboveKey != keyAbove) {
        fetch(y - 1, above);
      }
      fetch(y, samples);
      filtered[0] = y > 0 ? kFilterUp : kFilterNone;
      for (std::size_t i = 1; i < rowBytes; ++i) {
        filtered[i] = static_cast<std::uint8_t>(samples[i] - (y > 0 ? above[i] : 0));
      }
      std::swap(above, samples);
      aboveKey = key;
      const bool keep =
          y > 0 && pairs.size() < kMaxReusedPairs && reusedBytes + rowBytes <= kMaxReusedBytes;
      std::string compressed = data.add(filtered, keep);
      if (keep) {
        reusedBytes += compressed.size();
        pairs.emplace(pair, Reused{std::move(compressed),
                                   adler32_z(adler32(0, nullptr, 0), filtered.data(), rowBytes)});
      }
    }
    keyAbove = key;
  }
  data.finish();
  chunks.write("IEND", nullptr, 0);
}

}  // namespace tintaro
