#pragma once

#include "output/picture_rows.h"
#include "platform/base/byte_sink.h"

namespace tintaro {

// Encodes the picture as a lossless PNG, eight bits per sample, as palette indices when it has
// at most 256 colours and as RGB otherwise, like writePng, but compresses each different pair
// of neighbouring rows only once. A row whose key repeats the row above's is stored with the
// "Up" filter, all zeros, and a pair of keys seen before reuses the compressed bytes it had:
// each such row is compressed as a block of its own that starts with an empty dictionary, so
// its compressed bytes do not depend on what came before. Pictures that repeat a few rows over
// and over (a smooth gradient, a dithered one) so cost little more than their distinct rows.
// The checksums are combined, not recomputed. A failed write raises StreamWriteError, a
// compression failure PlatformError.
void writePngReusingRows(ByteSink& sink, PictureRows& rows);

}  // namespace tintaro
