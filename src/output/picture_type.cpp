/*
 * Maps a save dialog's filter index to a picture type and completes the chosen file name with that
 * type's extension.
 */
#include "output/picture_type.h"

#include "output/extension_rule.h"

namespace tintaro {

PictureType pictureTypeOf(int filterIndex) {
  switch (filterIndex) {
    case kJpegFilterIndex:
      return PictureType::Jpeg;
    case kPngFilterIndex:
      return PictureType::Png;
    default:
      return PictureType::Bitmap;
  }
}

std::string pictureFileName(std::string_view chosen, PictureType type) {
  switch (type) {
    case PictureType::Jpeg:
      return withExtension(chosen, {".jpg", ".jpeg", ".bmp"}, ".jpg");
    case PictureType::Png:
      return withExtension(chosen, {".jpg", ".jpeg", ".bmp", ".png"}, ".png");
    // Bitmap breaks out to the return after the switch, which is also where any out-of-range enum
    // value ends up.
    case PictureType::Bitmap:
      break;
  }
  return withExtension(chosen, {".jpg", ".jpeg", ".bmp"}, ".bmp");
}

}  // namespace tintaro
