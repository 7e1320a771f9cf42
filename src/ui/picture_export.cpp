#include <algorithm>
#include <memory>

#include "output/bmp_writer.h"
#include "output/jpeg_writer.h"
#include "output/picture_type.h"
#include "output/png_writer.h"
#include "output/smooth_picture.h"
#include "output/strip_picture.h"
#include "platform/system/safe_file.h"
#include "ui/overwrite_question.h"
#include "ui/unit1.h"

namespace tintaro {
namespace {

// The picture as the mode asks, from the strips the last Start drew or from the gradient they
// were drawn from. A JPEG's compression would only blur a dither, so a JPEG is smooth instead.
std::unique_ptr<PictureRows> makePicture(TCalc& calc, PictureType type, bool horizontal, int width,
                                         int height) {
  const Orientation orientation = horizontal ? Orientation::Horizontal : Orientation::Vertical;
  if (calc.pictureMode == PictureMode::Table || calc.drawnStops.empty()) {
    return std::make_unique<StripPicture>(horizontal ? calc.Image1.canvas() : calc.Image4.canvas(),
                                          orientation, width, height);
  }
  const bool dithered = calc.pictureMode == PictureMode::Dithered && type != PictureType::Jpeg;
  const GradientSampler gradient(calc.drawnStops, calc.drawnSpace);
  return std::make_unique<SmoothPicture>(gradient, orientation, width, height, dithered);
}

}  // namespace

void TCalc::SavePictureDialog1Run() {
  const PictureType type = pictureTypeOf(SavePictureDialog1.filterIndex());
  const std::string fileName = pictureFileName(SavePictureDialog1.fileName(), type);
  if (BatchMode == BatchJob::None && !mayReplace(application().messages(), fileName)) {
    return;
  }
  // A number typed but not yet confirmed reads as typed; a picture needs one in range.
  const int width = std::clamp(SpinEdit2.value(), SpinEdit2.minValue(), SpinEdit2.maxValue());
  const int height = std::clamp(SpinEdit3.value(), SpinEdit3.minValue(), SpinEdit3.maxValue());
  const bool horizontal = RadioButton1.checked();

  // The picture is made row by row while it is encoded, never held whole.
  Image3.clearPicture();
  Image3.setSize(width, height);
  const std::unique_ptr<PictureRows> picture = makePicture(*this, type, horizontal, width, height);
  SafeFileWriter file(fileName);
  switch (type) {
    case PictureType::Jpeg:
      writeJpeg(file, *picture);
      break;
    case PictureType::Png:
      writePng(file, *picture);
      break;
    case PictureType::Bitmap:
      writeBmp(file, *picture);
      break;
  }
  file.commit();
}

void TCalc::SavePictureDialog1CanClose() {
  application().dispatch([this] { SavePictureDialog1Run(); });
}

}  // namespace tintaro
