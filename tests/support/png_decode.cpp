/*
 * Decodes PNG bytes held in a string with libpng, as an independent check of the program's writer.
 * A read callback feeds libpng from the string. Library errors go to fail(), which records the
 * message and longjmps back to the setjmp in decode(), so decode() returns false. Input
 * transformations turn every kind of PNG into 8-bit RGB rows, handed one at a time to a visitor.
 * readPngRows turns a false result into a test failure, and decodePng collects the rows into one
 * picture.
 */
#include "support/png_decode.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstring>
#include <vector>

namespace tintaro::test {
namespace {

// Shared with libpng as both its error pointer and its I/O pointer. It holds the bytes, the read
// offset, the jump target and the last error message, which stays null-terminated because strncpy
// copies at most 255 bytes into a zeroed 256-byte buffer.
struct Reader {
  const std::string* bytes;
  std::size_t at = 0;
  std::jmp_buf jump;
  char message[256] = {};
};

Reader& readerOf(png_structp png) {
  return *static_cast<Reader*>(png_get_error_ptr(png));
}

// libpng requires that an error handler does not return, so this one jumps back into decode(),
// whose setjmp then yields 1.
[[noreturn]] void fail(png_structp png, png_const_charp message) {
  Reader& reader = readerOf(png);
  std::strncpy(reader.message, message, sizeof reader.message - 1);
  std::longjmp(reader.jump, 1);
}

// Warnings do not stop decoding and are dropped.
void ignore(png_structp, png_const_charp) {}

void readData(png_structp png, png_bytep out, std::size_t size) {
  Reader& reader = *static_cast<Reader*>(png_get_io_ptr(png));
  // The request is compared with the bytes left rather than with at + size, which cannot overflow:
  // for 10 bytes, at 8 and a request of 4, 4 > 2 raises an error.
  if (size > reader.bytes->size() - reader.at) {
    png_error(png, "read past the end of the file");
  }
  std::memcpy(out, reader.bytes->data() + reader.at, size);
  reader.at += size;
}

// The frame that calls setjmp; the row buffer lives in the caller's frame.
bool decode(Reader& reader, png_structp png, png_infop info, PngInfo& result,
            std::vector<std::uint8_t>& row,
            const std::function<void(int, const std::uint8_t*, int)>& visit) {
  // A nonzero return means fail() jumped back here after an error, so decoding stopped part-way.
  if (setjmp(reader.jump) != 0) {
    return false;
  }
  png_set_read_fn(png, &reader, readData);
  png_read_info(png, info);
  result.width = static_cast<int>(png_get_image_width(png, info));
  result.height = static_cast<int>(png_get_image_height(png, info));
  // Read before png_set_expand, which later turns palette indices into RGB samples.
  result.palette = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
  png_colorp entries = nullptr;
  int count = 0;
  // paletteSize stays 0 when the file has no PLTE chunk.
  if (png_get_PLTE(png, info, &entries, &count) != 0) {
    result.paletteSize = count;
  }
  // Together with the next three calls this yields 3 bytes per pixel at 8 bits for every colour
  // type and depth, so a row of width 4 is 12 bytes.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_strip_alpha(png);
  // Must follow the transformations so that png_get_rowbytes reports the transformed row size.
  png_read_update_info(png, info);
  row.resize(png_get_rowbytes(png, info));
  for (int y = 0; y < result.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    visit(y, row.data(), result.width);
  }
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

PngInfo readPngRows(const std::string& bytes,
                    const std::function<void(int y, const std::uint8_t* rgb, int width)>& visit) {
  PngInfo result;
  Reader reader;
  reader.bytes = &bytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, fail, ignore);
  png_infop info = png_create_info_struct(png);
  std::vector<std::uint8_t> row;
  result.complete = decode(reader, png, info, result, row, visit);
  // Runs on both the success path and the error path, after decode() has returned.
  png_destroy_read_struct(&png, &info, nullptr);
  if (!result.complete) {
    ADD_FAILURE() << "libpng cannot read the file: " << reader.message;
  }
  return result;
}

RgbPicture decodePng(const std::string& bytes, PngInfo* info) {
  RgbPicture picture;
  // Each visited row appends 3 * width bytes, top row first.
  const PngInfo read = readPngRows(bytes, [&](int, const std::uint8_t* rgb, int width) {
    picture.pixels.insert(picture.pixels.end(), rgb, rgb + 3 * static_cast<std::size_t>(width));
  });
  picture.width = read.width;
  picture.height = read.height;
  if (info != nullptr) {
    *info = read;
  }
  return picture;
}

}  // namespace tintaro::test
