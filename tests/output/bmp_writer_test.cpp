/*
 * Checks writeBmp, which writes a picture into a sink as an uncompressed 24-bit BMP. The output is
 * compared byte for byte: 54 bytes of headers, then rows from bottom to top in blue-green-red
 * order, each padded with zeros to a multiple of four bytes. Pictures that mark equal rows with
 * keys must have each run of equal rows produced once. A failing sink must surface as
 * StreamWriteError.
 */
#include "output/bmp_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "support/case_name.h"
#include "support/memory_sink.h"
#include "support/vector_picture.h"

namespace tintaro {
namespace {

using test::MemorySink;
using test::noise;
using test::VectorPicture;

// Reads a little-endian 32-bit header field from the output at a byte offset.
std::uint32_t le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
         std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

TEST(BmpWriter, WritesHeadersAndBottomUpPaddedRows) {
  VectorPicture picture(3, 2);
  picture.setPixel(0, 0, 0x010203);
  picture.setPixel(1, 0, 0x040506);
  picture.setPixel(2, 0, 0x070809);
  picture.setPixel(0, 1, 0x0A0B0C);
  picture.setPixel(1, 1, 0x0D0E0F);
  picture.setPixel(2, 1, 0x101112);
  MemorySink sink;
  writeBmp(sink, picture);

  // 78 bytes in all: 54 of headers and two rows of 12.
  const std::vector<std::uint8_t> expected = {
      // File header: type, file size, two reserved words, offset of the pixels.
      'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
      // Info header: size, width, height, planes, bits, compression, image size,
      // resolutions, colours used, colours important.
      40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      // The bottom row first, blue-green-red, padded from 9 to 12 bytes.
      0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0x12, 0x11, 0x10, 0, 0, 0,
      // Then the top row.
      0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0x09, 0x08, 0x07, 0, 0, 0};
  EXPECT_EQ(sink.bytes(), expected);
}

// The file as it should be, built pixel by pixel from the picture.
void expectBitmapOf(const VectorPicture& picture, const std::vector<std::uint8_t>& bytes,
                    std::size_t stride) {
  const auto width = static_cast<std::size_t>(picture.width());
  const auto height = static_cast<std::size_t>(picture.height());
  // Offsets 2, 18, 22 and 34 hold the file size, width, height and image size.
  ASSERT_EQ(bytes.size(), 54 + stride * height);
  EXPECT_EQ(le32(bytes, 2), bytes.size());
  EXPECT_EQ(le32(bytes, 18), width);
  EXPECT_EQ(le32(bytes, 22), height);
  EXPECT_EQ(le32(bytes, 34), stride * height);
  // The header bytes are copied from the output itself, since only the fields above are checked;
  // the pixels are rebuilt from the picture.
  std::vector<std::uint8_t> expected(bytes.begin(), bytes.begin() + 54);
  for (std::size_t fileRow = 0; fileRow < height; ++fileRow) {
    // The file stores the bottom row first, so file row 0 is picture row height - 1.
    const std::size_t y = height - 1 - fileRow;
    for (std::size_t x = 0; x < width; ++x) {
      // The picture holds red-green-blue triples row by row from the top.
      const std::uint8_t* rgb = picture.pixels().data() + (y * width + x) * 3;
      expected.insert(expected.end(), {rgb[2], rgb[1], rgb[0]});
    }
    expected.resize(expected.size() + stride - width * 3, 0);
  }
  EXPECT_TRUE(bytes == expected);
}

struct PaddingCase {
  int width;
  // Bytes per row in the file: three per pixel, rounded up to a multiple of four.
  std::size_t stride;
};

// Lets gtest name a failing case by its width.
void PrintTo(const PaddingCase& c, std::ostream* out) {
  *out << "width " << c.width;
}

class BmpWriterPadding : public ::testing::TestWithParam<PaddingCase> {};

TEST_P(BmpWriterPadding, PadsEachRowToFourBytes) {
  VectorPicture picture(GetParam().width, 3, noise);
  MemorySink sink;
  writeBmp(sink, picture);
  expectBitmapOf(picture, sink.bytes(), GetParam().stride);
}

// Widths that leave 3, 2, 1 and 0 bytes of padding.
INSTANTIATE_TEST_SUITE_P(Widths, BmpWriterPadding,
                         ::testing::Values(PaddingCase{1, 4}, PaddingCase{2, 8}, PaddingCase{3, 12},
                                           PaddingCase{4, 12}, PaddingCase{5, 16}),
                         [](const auto& item) { return std::to_string(item.param.width); });

struct KeyedCase {
  const char* name;
  int width;
  int height;
  // Gives each row a key; rows with equal keys are meant to hold equal pixels.
  int (*key)(int y);
  std::size_t stride;
};

void PrintTo(const KeyedCase& c, std::ostream* out) {
  *out << c.name;
}

// Pictures of several chunks whose rows repeat in runs, some crossing chunk boundaries, so
// that rows left in the chunk from before must be replaced exactly where the key changes.
const KeyedCase kKeyed[] = {
    {"OneKey", 300, 3000, [](int) { return 0; }, 900},
    {"RunsOfSevenCycling", 301, 3000, [](int y) { return y / 7 % 5; }, 904},
    {"EveryRowItsOwn", 102, 4000, [](int y) { return y; }, 308},
    {"LongRuns", 1000, 900, [](int y) { return y / 350; }, 3000},
};

class BmpWriterKeyedRows : public ::testing::TestWithParam<KeyedCase> {};

TEST_P(BmpWriterKeyedRows, WritesEveryRowAndMakesEachRunOnce) {
  const KeyedCase& c = GetParam();
  // Pixels depend on the row only through its key, so the rows of a run are truly identical and a
  // reused row gives the right bytes.
  VectorPicture picture(c.width, c.height, [&](int x, int y) { return noise(x, c.key(y)); });
  std::vector<int> keys;
  int runs = 0;
  for (int y = 0; y < c.height; ++y) {
    keys.push_back(c.key(y));
    // A run begins at the first row and wherever the key differs from the key of the row above.
    if (y == 0 || keys[keys.size() - 2] != keys.back()) {
      ++runs;
    }
  }
  picture.setKeys(keys);
  MemorySink sink;
  writeBmp(sink, picture);
  expectBitmapOf(picture, sink.bytes(), c.stride);
  // rowCalls counts how often the writer asked the picture for a row, so it must equal the number
  // of runs.
  EXPECT_EQ(picture.rowCalls(), runs);
}

INSTANTIATE_TEST_SUITE_P(Pictures, BmpWriterKeyedRows, ::testing::ValuesIn(kKeyed),
                         test::CaseName());

struct BmpFailureCase {
  const char* name;
  int width;
  int height;
  // The number of bytes the sink takes before it fails.
  std::size_t failAfter;
};

void PrintTo(const BmpFailureCase& c, std::ostream* out) {
  *out << c.name;
}

class BmpWriterSinkFailure : public ::testing::TestWithParam<BmpFailureCase> {};

TEST_P(BmpWriterSinkFailure, RaisesStreamWriteError) {
  const BmpFailureCase& c = GetParam();
  VectorPicture picture(c.width, c.height, noise);
  MemorySink sink(c.failAfter);
  EXPECT_THROW(writeBmp(sink, picture), StreamWriteError);
  // Exactly the bytes taken before the failure are in the sink.
  EXPECT_EQ(sink.bytes().size(), c.failAfter);
}

INSTANTIATE_TEST_SUITE_P(Points, BmpWriterSinkFailure,
                         ::testing::Values(BmpFailureCase{"InTheHeader", 3, 2, 10},
                                           BmpFailureCase{"InThePixels", 3, 2, 60},
                                           BmpFailureCase{"InALaterChunk", 500, 2000, 2000000}),
                         test::CaseName());

}  // namespace
}  // namespace tintaro
