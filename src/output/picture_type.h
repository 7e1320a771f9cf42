#pragma once

#include <string>
#include <string_view>

namespace tintaro {

enum class PictureType { Jpeg, Bitmap, Png };

inline constexpr int kJpegFilterIndex = 1;
inline constexpr int kPngFilterIndex = 3;

// The picture save dialog's filter entries, counted from 1: JPEG, bitmap, PNG. Any other
// index writes a bitmap, as entry 2 does.
PictureType pictureTypeOf(int filterIndex);

// The name under which a picture of `type` is written: the type's extension is appended
// unless the lower-case name holds one of the known picture extensions anywhere. The JPEG and
// bitmap entries know only their own extensions, so "bild.png" becomes "bild.png.jpg" there.
std::string pictureFileName(std::string_view chosen, PictureType type);

}  // namespace tintaro
