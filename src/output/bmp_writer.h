#pragma once

#include "output/picture_rows.h"
#include "platform/base/byte_sink.h"

namespace tintaro {

// Writes the picture as a Windows bitmap: 24 bits per pixel, no colour table, rows from the
// bottom up, each padded to a multiple of four bytes.
void writeBmp(ByteSink& sink, PictureRows& rows);

}  // namespace tintaro
