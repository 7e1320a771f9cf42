#include "output/jpeg_writer.h"

#include "platform/errors.h"

namespace tintaro {

void writeJpeg(ByteSink&, PictureRows&) {
  throw PlatformError("JPEG-Ausgabe fehlt noch");
}

}  // namespace tintaro
