// The reference a PNG job must beat: libpng writes the picture that
// `tintaro FF0000 0000FF out.png h W H` makes (or `v`), row by row as RGB, into a plain stdio
// stream. "plain" keeps libpng's default filters and zlib level, as a program that just calls
// libpng would; "rgb-tuned" sets the program's own filter and deflate strategy but keeps RGB,
// which shows what the palette adds.
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Channel value of gradient colour j between end values p0 and p255, rounded to nearest.
int channel(int p0, int p255, int j) {
  const int n = (255 - j) * p0 + j * p255;
  return (2 * n + 255) / 510;
}

// The gradient colour that picture index `index` of `size` shows.
int colourAt(long index, long size) {
  return static_cast<int>((2 * index + 1) * 256 / (2 * size));
}

void putColour(unsigned char* pixel, int j) {
  pixel[0] = static_cast<unsigned char>(channel(0xFF, 0x00, j));
  pixel[1] = static_cast<unsigned char>(channel(0x00, 0x00, j));
  pixel[2] = static_cast<unsigned char>(channel(0x00, 0xFF, j));
}

// A reference run has nothing to clean up: a library error ends it.
[[noreturn]] void fail(png_structp, png_const_charp message) {
  std::fprintf(stderr, "bare_png: %s\n", message);
  std::exit(1);
}

long parseSize(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return (*end == '\0' && value > 0 && value <= 65500) ? value : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool vertical = argc >= 5 && std::strcmp(argv[4], "v") == 0;
  const bool tuned = argc == 6 && std::strcmp(argv[5], "rgb-tuned") == 0;
  if (argc < 5 || argc > 6 || (!vertical && std::strcmp(argv[4], "h") != 0) ||
      (argc == 6 && !tuned && std::strcmp(argv[5], "plain") != 0)) {
    std::fprintf(stderr, "usage: bare_png W H out.png h|v [plain|rgb-tuned]\n");
    return 2;
  }
  const long width = parseSize(argv[1]);
  const long height = parseSize(argv[2]);
  if (width < 0 || height < 0) {
    std::fprintf(stderr, "bare_png: W and H must be 1..65500\n");
    return 2;
  }
  std::FILE* file = std::fopen(argv[3], "wb");
  if (file == nullptr) {
    std::perror(argv[3]);
    return 1;
  }
  std::setvbuf(file, nullptr, _IOFBF, std::size_t{1} << 20);

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, nullptr);
  png_infop info = png_create_info_struct(png);
  if (png == nullptr || info == nullptr) {
    std::fprintf(stderr, "bare_png: out of memory\n");
    return 1;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (tuned) {
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_strategy(png, Z_RLE);
  }
  png_write_info(png, info);

  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
  if (!vertical) {
    for (long x = 0; x < width; ++x) {
      putColour(row.data() + 3 * x, colourAt(x, width));
    }
  }
  int rowColour = -1;
  for (long y = 0; y < height; ++y) {
    if (vertical && colourAt(y, height) != rowColour) {
      rowColour = colourAt(y, height);
      for (long x = 0; x < width; ++x) {
        putColour(row.data() + 3 * x, rowColour);
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file) != 0) {
    std::perror(argv[3]);
    return 1;
  }
  return 0;
}
