#include "output/png_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "output/png_reuse_writer.h"
#include "platform/base/errors.h"
#include "platform/system/safe_file.h"
#include "platform/system/temp_file_cleanup.h"
#include "support/case_name.h"
#include "support/files.h"
#include "support/memory_sink.h"
#include "support/png_decode.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "support/vector_picture.h"

namespace tintaro {
namespace {

using test::MemorySink;
using test::noise;
using test::VectorPicture;

std::string bytesOf(const MemorySink& sink) {
  return std::string(sink.bytes().begin(), sink.bytes().end());
}

// Both encoders make the same pictures from the same rows; they differ in how they compress.
struct NamedWriter {
  const char* name;
  void (*write)(ByteSink&, PictureRows&);
};
constexpr std::array<NamedWriter, 2> kWriters{
    {{"writePng", &writePng}, {"writePngReusingRows", &writePngReusingRows}}};

struct PngPictureCase {
  const char* name;
  int width;
  int height;
  std::function<std::uint32_t(int, int)> color;
  bool palette;
  int paletteSize;
  // Row keys, where rows repeat; empty: every row its own.
  std::function<int(int)> key;
};

class PngWriterPictureTest : public ::testing::TestWithParam<PngPictureCase> {};

// libpng's reader gets back every pixel; a picture of at most 256 colours is stored as
// palette indices, one of more as RGB.
TEST_P(PngWriterPictureTest, DecodesToTheSamePixels) {
  const PngPictureCase& c = GetParam();
  VectorPicture picture(c.width, c.height, c.color);
  if (c.key) {
    std::vector<int> keys;
    for (int y = 0; y < c.height; ++y) {
      keys.push_back(c.key(y));
    }
    picture.setKeys(keys);
  }
  for (const NamedWriter& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    MemorySink sink;
    writer.write(sink, picture);
    test::PngInfo info;
    const test::RgbPicture decoded = test::decodePng(bytesOf(sink), &info);
    EXPECT_TRUE(info.complete);
    EXPECT_EQ(decoded.width, c.width);
    EXPECT_EQ(decoded.height, c.height);
    EXPECT_TRUE(decoded.pixels == picture.pixels());
    EXPECT_EQ(info.palette, c.palette);
    EXPECT_EQ(info.paletteSize, c.paletteSize);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PngWriterPictureTest,
    ::testing::Values(
        PngPictureCase{"OnePixel", 1, 1, [](int, int) { return 0x123456u; }, true, 1, {}},
        PngPictureCase{"OneColour", 40, 7, [](int, int) { return 0xFF0000u; }, true, 1, {}},
        // Grey steps 0..255 across: exactly the most colours a palette holds.
        PngPictureCase{"FullPalette", 256, 3,
                       [](int x, int) { return static_cast<std::uint32_t>(x) * 0x010101u; }, true,
                       256, [](int) { return 0; }},
        PngPictureCase{"OneColourTooMany",
                       257,
                       2,
                       [](int x, int) { return static_cast<std::uint32_t>(x) * 0x000101u; },
                       false,
                       0,
                       {}},
        // The 257th colour first appears in the last row.
        PngPictureCase{"TooManyInTheLastRow",
                       16,
                       17,
                       [](int x, int y) { return static_cast<std::uint32_t>(y * 16 + x) << 4; },
                       false,
                       0,
                       {}},
        PngPictureCase{"Noise", 61, 23, noise, false, 0, {}},
        // Runs of equal rows, as a vertical gradient has them, with colours that come back.
        PngPictureCase{"RepeatedRows", 9, 12,
                       [](int, int y) { return y / 3 % 2 == 0 ? 0x00FF00u : 0x0000FFu; }, true, 2,
                       [](int y) { return y / 3; }},
        // A tile of eight rows over and over, as a dithered gradient has it: each pair of
        // neighbours comes back, its compressed bytes reused.
        PngPictureCase{"RepeatingTile", 333, 50, [](int x, int y) { return noise(x, y % 8); },
                       false, 0, [](int y) { return y % 8; }},
        // More different pairs of rows than the reusing encoder keeps, coming back after it
        // stopped keeping them, in runs and alone.
        PngPictureCase{"MorePairsThanKept", 17, 400,
                       [](int x, int y) { return noise(x, y % 150 / 2); }, false, 0,
                       [](int y) { return y % 150 / 2; }}),
    test::CaseName());

// A full disk part-way: the sink's error comes back as it is, wherever the write fails.
TEST(PngWriter, WriteErrorsPassThrough) {
  VectorPicture picture(300, 200, noise);
  MemorySink whole;
  writePng(whole, picture);
  for (const std::size_t limit : {std::size_t{0}, std::size_t{8}, std::size_t{100},
                                  whole.bytes().size() / 2, whole.bytes().size() - 1}) {
    SCOPED_TRACE(limit);
    for (const NamedWriter& writer : kWriters) {
      SCOPED_TRACE(writer.name);
      MemorySink full(limit);
      EXPECT_THROW(writer.write(full, picture), StreamWriteError);
    }
  }
}

// An error of the picture itself leaves the encoder cleanly, with no leak (the sanitizers
// watch) and no jump through the library. Too many colours end the palette pass early, so
// the failing last row is first fetched while libpng is encoding.
TEST(PngWriter, PictureErrorsPassThrough) {
  VectorPicture picture(100, 4, noise);
  struct FailingRows : PictureRows {
    VectorPicture& inner;
    explicit FailingRows(VectorPicture& picture) : inner(picture) {}
    int width() const override { return inner.width(); }
    int height() const override { return inner.height() + 1; }
    int rowKey(int y) const override { return y; }
    const std::uint8_t* row(int y) override { return inner.row(y); }
  } rows(picture);
  for (const NamedWriter& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    MemorySink sink;
    EXPECT_THROW(writer.write(sink, rows), std::out_of_range);
  }
}

// A signal that ends the job while rows are still being encoded, with part of the file
// already written, takes the temporary file with it and leaves the old file as it was.
TEST(PngWriter, SignalMidWriteKeepsTheOldFile) {
  test::TempDir dir;
  test::writeFile(dir.file("bild.png"), "old");
  const auto end = test::runChild([&] {
    ::signal(SIGTERM, SIG_DFL);
    removeTemporaryFilesOnSignals();
    // Noise does not compress, so the first rows are on disk long before the last.
    VectorPicture picture(1000, 1000, noise);
    struct SignallingRows : PictureRows {
      VectorPicture& inner;
      const test::TempDir& folder;
      SignallingRows(VectorPicture& picture, const test::TempDir& where)
          : inner(picture), folder(where) {}
      int width() const override { return inner.width(); }
      int height() const override { return inner.height(); }
      int rowKey(int y) const override { return y; }
      const std::uint8_t* row(int y) override {
        if (y == 900) {
          if (folder.listing().find(".tintaro-") == std::string::npos) {
            std::_Exit(40);
          }
          ::raise(SIGTERM);
        }
        return inner.row(y);
      }
    } rows(picture, dir);
    SafeFileWriter file(dir.file("bild.png"));
    writePng(file, rows);
    file.commit();
    return 0;
  });
  EXPECT_EQ(end.signal, SIGTERM);
  EXPECT_EQ(test::readFile(dir.file("bild.png")), "old");
  EXPECT_EQ(dir.listing(), "bild.png");
}

// libpng refuses a picture without pixels; its message comes back as the error.
TEST(PngWriter, LibraryErrorsBecomePlatformErrors) {
  VectorPicture empty(0, 3);
  MemorySink sink;
  try {
    writePng(sink, empty);
    FAIL() << "no error";
  } catch (const StreamWriteError&) {
    FAIL() << "a library error is no write error";
  } catch (const PlatformError& error) {
    EXPECT_NE(std::string(error.what()), "");
  }
}

// A row equal to the one above is neither fetched nor converted again.
TEST(PngWriter, FetchesEachRunOfEqualRowsOncePerPass) {
  VectorPicture picture(50, 100, [](int x, int) { return static_cast<std::uint32_t>(x); });
  picture.setKeys(std::vector<int>(100, 4));
  MemorySink sink;
  writePng(sink, picture);
  // One fetch to learn the colours, one to encode.
  EXPECT_EQ(picture.rowCalls(), 2);
  EXPECT_TRUE(test::decodePng(bytesOf(sink)).pixels == picture.pixels());
}

}  // namespace
}  // namespace tintaro
