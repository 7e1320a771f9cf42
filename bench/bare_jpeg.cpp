// The physical limit of an image job: libjpeg-turbo alone encodes the picture that
// `tintaro FF0000 0000FF out.jpg h W H` makes (or `v`), row by row, with the same settings,
// into a plain stdio stream. No gradient table, no controls, no temporary file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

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

long parseSize(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return (*end == '\0' && value > 0 && value <= 65500) ? value : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool vertical = argc == 5 && std::strcmp(argv[4], "v") == 0;
  if ((argc != 4 && argc != 5) || (argc == 5 && !vertical && std::strcmp(argv[4], "h") != 0)) {
    std::fprintf(stderr, "usage: bare_jpeg W H out.jpg [h|v]\n");
    return 2;
  }
  const long width = parseSize(argv[1]);
  const long height = parseSize(argv[2]);
  if (width < 0 || height < 0) {
    std::fprintf(stderr, "bare_jpeg: W and H must be 1..65500\n");
    return 2;
  }
  std::FILE* file = std::fopen(argv[3], "wb");
  if (file == nullptr) {
    std::perror(argv[3]);
    return 1;
  }
  std::setvbuf(file, nullptr, _IOFBF, std::size_t{1} << 20);

  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errorManager{};
  cinfo.err = jpeg_std_error(&errorManager);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);

  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
  if (!vertical) {
    for (long x = 0; x < width; ++x) {
      putColour(row.data() + 3 * x, colourAt(x, width));
    }
  }
  JSAMPROW rowPointer = row.data();
  int rowColour = -1;
  for (long y = 0; y < height; ++y) {
    if (vertical && colourAt(y, height) != rowColour) {
      rowColour = colourAt(y, height);
      for (long x = 0; x < width; ++x) {
        putColour(row.data() + 3 * x, rowColour);
      }
    }
    jpeg_write_scanlines(&cinfo, &rowPointer, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  if (std::fclose(file) != 0) {
    std::perror(argv[3]);
    return 1;
  }
  return 0;
}
