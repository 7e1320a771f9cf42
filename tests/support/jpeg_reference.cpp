/*
 * Uses libjpeg in memory to make reference encodings and to decode exported files, one scanline
 * per call. It also builds the pixel picture a gradient export should show, so tests can compare
 * both the bytes and the pixels of an export. libjpeg's standard error manager is installed, so
 * errors go through its default handling rather than through exceptions.
 */
#include "support/jpeg_reference.h"

#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <cstdlib>
#include <stdexcept>

namespace tintaro::test {

std::string referenceJpeg(const RgbPicture& picture) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the buffer and sets size by the time compression finishes; the bytes are
  // copied out before the buffer is freed.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(picture.width);
  cinfo.image_height = static_cast<JDIMENSION>(picture.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // TRUE forces baseline-compatible quantisation tables.
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const auto stride = static_cast<std::size_t>(picture.width) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg takes rows through non-const pointers, although it only reads them when compressing.
    auto* row = const_cast<JSAMPLE*>(picture.pixels.data() + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

RgbPicture decodeJpeg(const std::string& bytes) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&cinfo, TRUE);
  // Set after the header is read and before decompression starts, so that every file decodes to
  // three bytes per pixel.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  RgbPicture picture;
  picture.width = static_cast<int>(cinfo.output_width);
  picture.height = static_cast<int>(cinfo.output_height);
  const auto stride = static_cast<std::size_t>(picture.width) * 3;
  picture.pixels.resize(stride * static_cast<std::size_t>(picture.height));
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = picture.pixels.data() + cinfo.output_scanline * stride;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return picture;
}

RgbPicture expectedGradientPicture(const std::vector<std::uint32_t>& colours, bool horizontal,
                                   int width, int height) {
  RgbPicture picture{width, height, {}};
  picture.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const long along = horizontal ? x : y;
      const long size = horizontal ? width : height;
      // Each pixel centre is mapped to one of 256 colours. Example: with width 4, x = 0 gives 256
      // / 8 = 32 and x = 3 gives 7 * 256 / 8 = 224; the largest index stays below 256.
      const std::uint32_t colour =
          colours[static_cast<std::size_t>((2 * along + 1) * 256 / (2 * size))];
      // The colours are 0x00BBGGRR values, so the low byte is red and goes first.
      picture.pixels.push_back(static_cast<std::uint8_t>(colour & 0xFF));
      picture.pixels.push_back(static_cast<std::uint8_t>((colour >> 8) & 0xFF));
      picture.pixels.push_back(static_cast<std::uint8_t>((colour >> 16) & 0xFF));
    }
  }
  return picture;
}

}  // namespace tintaro::test
