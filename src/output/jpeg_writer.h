#pragma once

#include "output/picture_rows.h"
#include "platform/base/byte_sink.h"

namespace tintaro {

// Encodes the picture as a baseline JFIF file with libjpeg: RGB input, the library's
// defaults, then quality 90 with baseline forced, nothing else changed. Rows go to the
// encoder as they are made and the compressed bytes to the sink as they come. A libjpeg
// error raises PlatformError with the library's message; a failed write raises
// StreamWriteError.
void writeJpeg(ByteSink& sink, PictureRows& rows);

}  // namespace tintaro
