/*
 * Checks writeJpeg against libjpeg itself. For each test picture, the bytes written to a
 * MemorySink must equal test::referenceJpeg's for the same pixels. Its output must also decode to
 * within a few levels, and bytes must start leaving before half the rows are fetched. Errors must
 * surface as set types: StreamWriteError from a failing MemorySink, any other sink or picture
 * exception unchanged, and a PlatformError with the library's message for sizes libjpeg refuses.
 */
#include "output/jpeg_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/base/errors.h"
#include "support/case_name.h"
#include "support/jpeg_reference.h"
#include "support/memory_sink.h"
#include "support/vector_picture.h"

namespace tintaro {
namespace {

using test::MemorySink;
using test::VectorPicture;

// What libjpeg itself writes for the picture, encoded the plain way, all at once.
std::vector<std::uint8_t> referenceJpeg(const VectorPicture& picture) {
  const std::string bytes =
      test::referenceJpeg({picture.width(), picture.height(), picture.pixels()});
  // Copies the reference bytes into a vector so they compare directly with sink.bytes().
  return {bytes.begin(), bytes.end()};
}

// Interpolates each channel of two packed 0xRRGGBB colours by step/steps, with integer division.
// From 0xFF0000 to 0x0000FF at step 1 of 3, red is 255 + (-255)*1/3 = 170 and blue 255/3 = 85,
// giving 0xAA0055.
std::uint32_t mix(std::uint32_t from, std::uint32_t to, int step, int steps) {
  std::uint32_t rgb = 0;
  for (int shift = 16; shift >= 0; shift -= 8) {
    const auto a = static_cast<int>((from >> shift) & 0xFF);
    const auto b = static_cast<int>((to >> shift) & 0xFF);
    rgb |= static_cast<std::uint32_t>(a + (b - a) * step / steps) << shift;
  }
  return rgb;
}

// Not the shared test::noise: the expected sizes below were measured on these pixels.
std::uint32_t jpegNoise(int x, int y) {
  // Deterministic in x and y; only the low 24 bits are kept, so the result is a packed 0xRRGGBB.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 2654435761u ^
                    static_cast<std::uint32_t>(y) * 40503u * 2246822519u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return h & 0xFFFFFF;
}

// Like the program's pictures: every row a red-to-blue ramp, all rows one key.
VectorPicture horizontalRamp(int width, int height) {
  // x runs 0..width-1 of width steps, so the last column stops short of pure blue: width 3 gives
  // 0xFF0000, 0xAA0055, 0x5500AA.
  VectorPicture picture(width, height,
                        [&](int x, int) { return mix(0xFF0000, 0x0000FF, x, width); });
  picture.setKeys(std::vector<int>(static_cast<std::size_t>(height), 0));
  return picture;
}

// Rows in runs of `run`, one colour per run, keyed by run.
VectorPicture verticalRuns(int width, int height, int run) {
  VectorPicture picture(width, height, [&](int, int y) {
    // (height - 1) / run + 1 is the number of runs: height 100 with run 20 gives 5, so the runs
    // take steps 0 to 4 of 5.
    return mix(0x10E020, 0xF01080, y / run, (height - 1) / run + 1);
  });
  std::vector<int> keys;
  for (int y = 0; y < height; ++y) {
    keys.push_back(y / run);
  }
  picture.setKeys(keys);
  return picture;
}

VectorPicture noisePicture(int width, int height) {
  return VectorPicture(width, height, jpegNoise);
}

struct PictureCase {
  const char* name;
  VectorPicture (*make)();
};

// Lets gtest print a row by its name rather than its raw bytes.
void PrintTo(const PictureCase& c, std::ostream* out) {
  *out << c.name;
}

const PictureCase kPictures[] = {
    {"Ramp220x1", [] { return horizontalRamp(220, 1); }},
    {"Ramp3x1", [] { return horizontalRamp(3, 1); }},
    {"Pixel1x1", [] { return noisePicture(1, 1); }},
    {"Ramp256x16", [] { return horizontalRamp(256, 16); }},
    {"Noise17x33", [] { return noisePicture(17, 33); }},
    // Runs cross the groups of rows handed to the library, in both lengths.
    {"RunsOfOne25x300", [] { return verticalRuns(25, 300, 1); }},
    {"RunsOf20x100", [] { return verticalRuns(31, 100, 20); }},
    {"RunsOf3x61", [] { return verticalRuns(40, 61, 3); }},
    // Big enough that the output passes through the destination buffer several times.
    {"Noise512x300", [] { return noisePicture(512, 300); }},
};

class JpegWriterBytes : public ::testing::TestWithParam<PictureCase> {};

TEST_P(JpegWriterBytes, MatchesLibjpegWithTheSameSettings) {
  VectorPicture picture = GetParam().make();
  const std::vector<std::uint8_t> expected = referenceJpeg(picture);
  MemorySink sink;
  writeJpeg(sink, picture);
  // The sizes are asserted first. Comparing with == inside EXPECT_TRUE then avoids printing two
  // large byte vectors on failure.
  ASSERT_EQ(sink.bytes().size(), expected.size());
  EXPECT_TRUE(sink.bytes() == expected);
}

INSTANTIATE_TEST_SUITE_P(Pictures, JpegWriterBytes, ::testing::ValuesIn(kPictures),
                         test::CaseName());

TEST(JpegWriter, OutputDecodesToThePicture) {
  VectorPicture picture = verticalRuns(37, 45, 2);
  MemorySink sink;
  writeJpeg(sink, picture);

  const test::RgbPicture decoded =
      test::decodeJpeg(std::string(sink.bytes().begin(), sink.bytes().end()));
  ASSERT_EQ(decoded.width, 37);
  ASSERT_EQ(decoded.height, 45);
  ASSERT_EQ(decoded.pixels.size(), picture.pixels().size());
  // Quality 90 on smooth colours stays within a few levels of every channel.
  long totalError = 0;
  for (std::size_t i = 0; i < decoded.pixels.size(); ++i) {
    totalError += std::labs(long{decoded.pixels[i]} - long{picture.pixels()[i]});
  }
  // The sum of absolute byte errors must stay under 3 levels per byte on average.
  EXPECT_LT(totalError, static_cast<long>(decoded.pixels.size()) * 3);
}

// Compressed bytes leave while rows are still being made, so nothing grows with the picture.
TEST(JpegWriter, WritesBeforeTheLastRowIsMade) {
  class WatchingSink : public MemorySink {
   public:
    explicit WatchingSink(const VectorPicture& picture) : m_picture(picture) {}
    // Notes how many rows the picture had handed out when the first compressed bytes reached the
    // sink.
    void write(const void* data, std::size_t size) override {
      if (rowsAtFirstWrite < 0) {
        rowsAtFirstWrite = m_picture.rowCalls();
      }
      MemorySink::write(data, size);
    }
    int rowsAtFirstWrite = -1;

   private:
    const VectorPicture& m_picture;
  };

  VectorPicture picture = noisePicture(512, 300);
  WatchingSink sink(picture);
  writeJpeg(sink, picture);
  // Above 0: rows were fetched before any output. Below half the height: output began long before
  // the last row.
  EXPECT_GT(sink.rowsAtFirstWrite, 0);
  EXPECT_LT(sink.rowsAtFirstWrite, picture.height() / 2);
}

struct FailureCase {
  const char* name;
  int width;
  int height;
  // Passed to MemorySink's constructor as the point at which it fails. Each case's reference
  // output is first checked to be longer than this, so the point is reached.
  std::size_t failAfter;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

// Failure points from the very first write and near the end of a small output, to inside and after
// several 65536-byte amounts of a large one.
const FailureCase kFailures[] = {
    {"SmallOutputAtOnce", 17, 33, 0},
    {"SmallOutputInTheEnd", 17, 33, 100},
    {"FirstFullBuffer", 512, 300, 1000},
    {"LaterFullBuffer", 512, 300, 70000},
    {"RemainderAfterFullBuffers", 512, 300, 65536 * 2 + 10},
};

class JpegWriterSinkFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(JpegWriterSinkFailure, RaisesTheSinksError) {
  const FailureCase& c = GetParam();
  VectorPicture picture = noisePicture(c.width, c.height);
  ASSERT_GT(referenceJpeg(picture).size(), c.failAfter);
  MemorySink sink(c.failAfter);
  EXPECT_THROW(writeJpeg(sink, picture), StreamWriteError);
}

INSTANTIATE_TEST_SUITE_P(Points, JpegWriterSinkFailure, ::testing::ValuesIn(kFailures),
                         test::CaseName());

TEST(JpegWriter, OtherSinkErrorsPassUnchanged) {
  class RefusingSink : public ByteSink {
   public:
    // Throws a type other than StreamWriteError, which must reach the caller as it is.
    void write(const void*, std::size_t) override { throw std::logic_error("refused"); }
  };
  VectorPicture picture = noisePicture(8, 8);
  RefusingSink sink;
  EXPECT_THROW(writeJpeg(sink, picture), std::logic_error);
}

TEST(JpegWriter, AnErrorOfThePicturePassesUnchanged) {
  class BrokenPicture : public VectorPicture {
   public:
    BrokenPicture() : VectorPicture(64, 64) {}
    // Throws partway through the rows; the same exception must come out of writeJpeg.
    const std::uint8_t* row(int y) override {
      if (y == 40) {
        throw std::runtime_error("row lost");
      }
      return VectorPicture::row(y);
    }
  };
  BrokenPicture picture;
  MemorySink sink;
  EXPECT_THROW(writeJpeg(sink, picture), std::runtime_error);
}

struct LibraryErrorCase {
  const char* name;
  int width;
  int height;
  const char* message;
};

void PrintTo(const LibraryErrorCase& c, std::ostream* out) {
  *out << c.name;
}

// The messages are libjpeg's own texts: one for a zero dimension, one for a side over 65500.
const LibraryErrorCase kLibraryErrors[] = {
    {"NoColumns", 0, 5, "Empty JPEG image (DNL not supported)"},
    {"NoRows", 5, 0, "Empty JPEG image (DNL not supported)"},
    {"TooHigh", 1, 65501, "Maximum supported image dimension is 65500 pixels"},
    {"TooWide", 65501, 1, "Maximum supported image dimension is 65500 pixels"},
};

class JpegWriterLibraryError : public ::testing::TestWithParam<LibraryErrorCase> {};

TEST_P(JpegWriterLibraryError, RaisesPlatformErrorWithTheLibrarysMessage) {
  const LibraryErrorCase& c = GetParam();
  VectorPicture picture(c.width, c.height);
  MemorySink sink;
  try {
    writeJpeg(sink, picture);
    FAIL() << "no error";
  } catch (const StreamWriteError&) {
    FAIL() << "reported as a write error";
  } catch (const PlatformError& error) {
    EXPECT_STREQ(error.what(), c.message);
  }
  // The refused picture leaves no bytes in the sink.
  EXPECT_TRUE(sink.bytes().empty());
}

INSTANTIATE_TEST_SUITE_P(Pictures, JpegWriterLibraryError, ::testing::ValuesIn(kLibraryErrors),
                         test::CaseName());

}  // namespace
}  // namespace tintaro
