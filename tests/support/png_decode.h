#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "support/jpeg_reference.h"

namespace tintaro::test {

// What libpng's reader says about a PNG file, independently of the program's writer.
struct PngInfo {
  int width = 0;
  int height = 0;
  bool palette = false;  // stored as palette indices rather than RGB samples
  int paletteSize = 0;
  bool complete = false;  // decoded to its end without an error from the library
};

// Decodes a PNG file's bytes row by row as RGB, top row first, handing each row to `visit`,
// so that even the largest picture is checked in little memory. An error of the library
// fails the calling test with its message.
PngInfo readPngRows(const std::string& bytes,
                    const std::function<void(int y, const std::uint8_t* rgb, int width)>& visit);

// The whole picture, for small files.
RgbPicture decodePng(const std::string& bytes, PngInfo* info = nullptr);

}  // namespace tintaro::test
