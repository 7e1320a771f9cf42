#include "output/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "output/png_palette.h"
#include "platform/base/errors.h"

namespace tintaro {
namespace {

// Larger data chunks than libpng's 8 KiB cost nothing in memory and save chunk headers.
constexpr std::size_t kCompressionBuffer = std::size_t{64} << 10;
constexpr std::size_t kMessageLength = 256;

// Everything the library's callbacks reach. It lives in writePng's frame, above the frame
// that calls setjmp, so a longjmp never skips a destructor.
struct Session {
  std::jmp_buf jump;
  char message[kMessageLength];
  ByteSink* sink;
  PictureRows* rows;
  const PngPalette* palette;
  // The row as libpng takes it: palette indices or RGB bytes.
  std::uint8_t* encodedRow;
  // An exception from the sink waits here while the library unwinds by longjmp.
  std::exception_ptr sinkFailure;
};

Session& sessionOf(png_structp png) {
  return *static_cast<Session*>(png_get_error_ptr(png));
}

[[noreturn]] void jumpOut(png_structp png, png_const_charp message) {
  Session& session = sessionOf(png);
  std::strncpy(session.message, message, kMessageLength - 1);
  session.message[kMessageLength - 1] = '\0';
  std::longjmp(session.jump, 1);
}

// Warnings leave the output as it is; printed, they would only clutter standard error.
void ignoreWarning(png_structp, png_const_charp) {}

// A failing sink may throw anything; it must not pass through the library's frames, so it is
// parked and the library is left by its own error path once the callback has ended.
void writeData(png_structp png, png_bytep data, std::size_t size) {
  Session& session = *static_cast<Session*>(png_get_io_ptr(png));
  bool written = false;
  try {
    session.sink->write(data, size);
    written = true;
  } catch (...) {
    session.sinkFailure = std::current_exception();
  }
  if (!written) {
    png_error(png, "Write Error");
  }
}

// The sink's own buffer is flushed when the file is completed.
void flushData(png_structp) {}

// Filter "Up" turns a row equal to the one above into zeros, so a picture that repeats its
// rows costs next to nothing; a run-length deflate finds the zeros and the runs of one colour
// within a row fastest. The filter and strategy are fixed because libpng's own choice tries
// every filter on every row and costs several times as much for these pictures.
void setUpCompression(png_structp png) {
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_buffer_size(png, kCompressionBuffer);
}

// Hands the rows over one by one; a row is fetched and converted only when its key differs
// from the row above it, as the library keeps its own copy of the previous row.
void feedRows(Session& session, png_structp png) {
  PictureRows& rows = *session.rows;
  const int width = rows.width();
  const auto rgbBytes = static_cast<std::size_t>(width) * 3;
  LastRowKey fetched;
  for (int y = 0; y < rows.height(); ++y) {
    if (!fetched.repeats(rows.rowKey(y))) {
      const std::uint8_t* rgb = rows.row(y);
      if (session.palette != nullptr) {
        session.palette->toIndices(rgb, width, session.encodedRow);
      } else {
        std::memcpy(session.encodedRow, rgb, rgbBytes);
      }
    }
    png_write_row(png, session.encodedRow);
  }
}

// The only frame that calls setjmp. Its locals are trivial and none is read after a jump.
bool encode(Session& session, png_structp png, png_infop info) {
  if (setjmp(session.jump) != 0) {
    return false;
  }
  const PngPalette* palette = session.palette;
  png_set_IHDR(png, info, static_cast<png_uint_32>(session.rows->width()),
               static_cast<png_uint_32>(session.rows->height()), 8,
               palette != nullptr ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (palette != nullptr) {
    png_color entries[PngPalette::kMaxColours];
    for (int i = 0; i < palette->size(); ++i) {
      const std::uint8_t* rgb = palette->rgb().data() + 3 * i;
      entries[i] = png_color{rgb[0], rgb[1], rgb[2]};
    }
    png_set_PLTE(png, info, entries, palette->size());
  }
  setUpCompression(png);
  png_write_info(png, info);
  feedRows(session, png);
  png_write_end(png, nullptr);
  return true;
}

// Releases the library's memory on every way out, an exception from the picture included.
struct WriterRelease {
  png_structp png;
  png_infop info;
  ~WriterRelease() { png_destroy_write_struct(&png, &info); }
};

}  // namespace

void writePng(ByteSink& sink, PictureRows& rows) {
  const std::optional<PngPalette> palette = PngPalette::of(rows);
  std::vector<std::uint8_t> encodedRow(static_cast<std::size_t>(rows.width()) * (palette ? 1 : 3));
  auto session = std::make_unique<Session>();
  session->message[0] = '\0';
  session->sink = &sink;
  session->rows = &rows;
  session->palette = palette ? &*palette : nullptr;
  session->encodedRow = encodedRow.data();

  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, session.get(), jumpOut, ignoreWarning);
  if (png == nullptr) {
    throw OutOfResourcesError();
  }
  WriterRelease release{png, png_create_info_struct(png)};
  if (release.info == nullptr) {
    throw OutOfResourcesError();
  }
  png_set_write_fn(png, session.get(), writeData, flushData);
  const bool completed = encode(*session, png, release.info);
  if (session->sinkFailure) {
    std::rethrow_exception(session->sinkFailure);
  }
  if (!completed) {
    throw PlatformError(session->message);
  }
}

}  // namespace tintaro
