#include "output/jpeg_writer.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/base/errors.h"

namespace tintaro {
namespace {

constexpr std::size_t kOutputBufferSize = std::size_t{64} << 10;
// One MCU row of the default 2x2 chroma subsampling: the encoder consumes rows in groups of
// this size, so fewer calls into the library cost nothing in memory.
constexpr int kRowsPerCall = 16;

// Everything the library's callbacks reach. It lives in writeJpeg's frame, above the frame
// that calls setjmp, so a longjmp never skips a destructor; the jump only unwinds C frames
// and callbacks whose locals are all trivial.
struct Session {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errorManager;
  jpeg_destination_mgr destination;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];

  ByteSink* sink;
  PictureRows* rows;
  JOCTET* outputBuffer;
  // kRowsPerCall buffers of one row each; equal neighbouring rows share a buffer.
  JSAMPROW rowBuffers[kRowsPerCall];
  // An exception from the sink waits here while the library unwinds by longjmp.
  std::exception_ptr sinkFailure;
};

Session& sessionOf(j_common_ptr cinfo) {
  return *static_cast<Session*>(cinfo->client_data);
}

[[noreturn]] void jumpOut(j_common_ptr cinfo) {
  Session& session = sessionOf(cinfo);
  (*cinfo->err->format_message)(cinfo, session.message);
  std::longjmp(session.jump, 1);
}

// Warnings leave the output as it is; printed, they would only clutter standard error.
void ignoreMessage(j_common_ptr) {}

// A failing sink may throw anything; it must not pass through the library's frames, so it is
// parked and the library is left by its own error path once the handler has ended.
bool handOver(j_compress_ptr cinfo, std::size_t size) {
  Session& session = sessionOf(reinterpret_cast<j_common_ptr>(cinfo));
  try {
    session.sink->write(session.outputBuffer, size);
    return true;
  } catch (...) {
    session.sinkFailure = std::current_exception();
  }
  return false;
}

[[noreturn]] void failWrite(j_compress_ptr cinfo) {
  cinfo->err->msg_code = JERR_FILE_WRITE;
  (*cinfo->err->error_exit)(reinterpret_cast<j_common_ptr>(cinfo));
  // error_exit is ours and jumps; this only guards against a library that returns anyway.
  std::abort();
}

void initDestination(j_compress_ptr cinfo) {
  Session& session = sessionOf(reinterpret_cast<j_common_ptr>(cinfo));
  cinfo->dest->next_output_byte = session.outputBuffer;
  cinfo->dest->free_in_buffer = kOutputBufferSize;
}

boolean emptyOutputBuffer(j_compress_ptr cinfo) {
  // The library calls this with the whole buffer full, whatever free_in_buffer says.
  if (!handOver(cinfo, kOutputBufferSize)) {
    failWrite(cinfo);
  }
  initDestination(cinfo);
  return TRUE;
}

void termDestination(j_compress_ptr cinfo) {
  const std::size_t used = kOutputBufferSize - cinfo->dest->free_in_buffer;
  if (used > 0 && !handOver(cinfo, used)) {
    failWrite(cinfo);
  }
}

// Hands the rows over in groups; a row is fetched and copied only when its key differs from
// the row above it, since the picture keeps just its latest row.
void feedRows(Session& session) {
  PictureRows& rows = *session.rows;
  j_compress_ptr cinfo = &session.cinfo;
  const auto rowBytes = static_cast<std::size_t>(cinfo->image_width) * 3;
  const auto height = static_cast<int>(cinfo->image_height);
  JSAMPROW batch[kRowsPerCall];
  LastRowKey fetched;
  int previousBuffer = -1;
  for (int first = 0; first < height; first += kRowsPerCall) {
    const int count = height - first < kRowsPerCall ? height - first : kRowsPerCall;
    int nextFree = 0;
    for (int i = 0; i < count; ++i) {
      const int y = first + i;
      if (!fetched.repeats(rows.rowKey(y))) {
        std::memcpy(session.rowBuffers[nextFree], rows.row(y), rowBytes);
        previousBuffer = nextFree++;
      } else if (i == 0) {
        // The last group's row goes on into this one: it moves to the front, out of the way
        // of the rows this group fetches.
        std::swap(session.rowBuffers[0], session.rowBuffers[previousBuffer]);
        previousBuffer = 0;
        nextFree = 1;
      }
      batch[i] = session.rowBuffers[previousBuffer];
    }
    jpeg_write_scanlines(cinfo, batch, static_cast<JDIMENSION>(count));
  }
}

// The only frame that calls setjmp. Its locals are trivial and none is read after a jump.
bool encode(Session& session) {
  if (setjmp(session.jump) != 0) {
    return false;
  }
  j_compress_ptr cinfo = &session.cinfo;
  jpeg_create_compress(cinfo);
  cinfo->dest = &session.destination;
  cinfo->image_width = static_cast<JDIMENSION>(session.rows->width());
  cinfo->image_height = static_cast<JDIMENSION>(session.rows->height());
  cinfo->input_components = 3;
  cinfo->in_color_space = JCS_RGB;
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, 90, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  // Allocated by the library so that its pool frees them on every way out.
  const auto rowBytes = static_cast<JDIMENSION>(cinfo->image_width * 3);
  JSAMPARRAY buffers =
      (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, rowBytes,
                                  static_cast<JDIMENSION>(kRowsPerCall));
  std::memcpy(session.rowBuffers, buffers, sizeof session.rowBuffers);
  feedRows(session);
  jpeg_finish_compress(cinfo);
  return true;
}

// Releases the library's memory on every way out, an exception from the picture included.
struct CompressorRelease {
  Session& session;
  ~CompressorRelease() { jpeg_destroy_compress(&session.cinfo); }
};

}  // namespace

void writeJpeg(ByteSink& sink, PictureRows& rows) {
  auto session = std::make_unique<Session>();
  // Zeroed so that destroying works even when creating failed half-way.
  std::memset(&session->cinfo, 0, sizeof session->cinfo);
  session->sink = &sink;
  session->rows = &rows;
  std::vector<JOCTET> outputBuffer(kOutputBufferSize);
  session->outputBuffer = outputBuffer.data();

  session->cinfo.err = jpeg_std_error(&session->errorManager);
  session->errorManager.error_exit = jumpOut;
  session->errorManager.output_message = ignoreMessage;
  // Kept by jpeg_create_compress, which may already report an error.
  session->cinfo.client_data = session.get();
  session->destination.init_destination = initDestination;
  session->destination.empty_output_buffer = emptyOutputBuffer;
  session->destination.term_destination = termDestination;

  bool completed = false;
  {
    CompressorRelease release{*session};
    completed = encode(*session);
  }
  if (session->sinkFailure) {
    std::rethrow_exception(session->sinkFailure);
  }
  if (!completed) {
    throw PlatformError(session->message);
  }
}

}  // namespace tintaro
