#include "output/bmp_writer.h"

#include "platform/errors.h"

namespace tintaro {

void writeBmp(ByteSink&, PictureRows&) {
  throw PlatformError("BMP-Ausgabe fehlt noch");
}

}  // namespace tintaro
