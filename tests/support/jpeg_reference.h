#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tintaro::test {

// A picture held whole: rows top down, red, green and blue bytes.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// What libjpeg itself writes for the picture with the export's settings (RGB input, defaults,
// quality 90 with baseline forced), encoded in memory in one go.
std::string referenceJpeg(const RgbPicture& picture);

// Decodes a JPEG file's bytes to RGB.
RgbPicture decodeJpeg(const std::string& bytes);

// The picture that a gradient export should show: `colours` are the 256 gradient colours as
// 0x00BBGGRR values; each pixel samples the gradient at its centre along the orientation.
RgbPicture expectedGradientPicture(const std::vector<std::uint32_t>& colours, bool horizontal,
                                   int width, int height);

}  // namespace tintaro::test
