#pragma once

#include "output/picture_rows.h"
#include "platform/base/byte_sink.h"

namespace tintaro {

// Encodes the picture as a lossless PNG with libpng: eight bits per sample, as palette indices
// when it has at most 256 colours and as RGB otherwise. Rows go to the encoder as they are
// made and the compressed bytes to the sink as they come. A libpng error raises PlatformError
// with the library's message; a failed write raises StreamWriteError.
void writePng(ByteSink& sink, PictureRows& rows);

}  // namespace tintaro
