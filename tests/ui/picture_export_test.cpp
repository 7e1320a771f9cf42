/*
 * Checks the picture-saving path: BMP, JPEG and PNG files written through SavePictureDialog1 are
 * read back and compared with the pixels expected from the gradient of the last Start. A small
 * bitmap reader turns a written file into top-down RGB rows, a support decoder reads PNGs, and
 * JPEGs are compared byte for byte with a reference encoding of the expected pixels. The
 * ImageExportTest fixture holds a window, a temporary folder and the table colours of the last
 * run, so run must come before expectBmp. Other tests cover how the filter index and the typed
 * name choose the format and extension, the overwrite question, error reports, size clamping, and
 * smooth and dithered pictures.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "gradient/gradient_table.h"
#include "output/picture_type.h"
#include "support/case_name.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/jpeg_reference.h"
#include "support/png_decode.h"
#include "support/temp_dir.h"

namespace tintaro {
namespace {

using test::readFile;

// Rebuilds the default table for the two codes and turns each of its kGradientSize entries into
// the packed colour value that the expected-picture helper takes.
std::vector<std::uint32_t> gradientColours(const char* first, const char* second) {
  const GradientTable table = buildGradientTable(first, second);
  std::vector<std::uint32_t> colours;
  for (int j = 0; j < kGradientSize; ++j) {
    // Red sits in the low byte: red 1, green 0, blue 0 packs to 0x000001, as NoColourIsReplaced
    // checks.
    colours.push_back(html2Color(table.entry(j)));
  }
  return colours;
}

// Reads four bytes starting at at as an unsigned little-endian integer, so the bytes 01 02 00 00
// give 0x201.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // Casting to unsigned char first keeps a byte above 0x7F from sign-extending into the high
    // bits.
    value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  }
  return value;
}

// The pixels of a 24-bit bottom-up bitmap file, top row first, as RGB.
test::RgbPicture bmpPixels(const std::string& bytes) {
  // The width and height are read from offsets 18 and 22 of the headers.
  test::RgbPicture picture{
      static_cast<int>(le32(bytes, 18)), static_cast<int>(le32(bytes, 22)), {}};
  // Rows are padded to a multiple of four bytes: width 5 gives 15 bytes, which round up to 16,
  // while width 256 gives 768 bytes with no padding.
  const std::size_t stride = (static_cast<std::size_t>(picture.width) * 3 + 3) / 4 * 4;
  // The stored rows run bottom-up, so starting at the last stored row yields the top picture row
  // first.
  for (int y = picture.height - 1; y >= 0; --y) {
    // Offset 10 holds the position where the pixel data begins.
    const std::size_t row = le32(bytes, 10) + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < picture.width; ++x) {
      const std::size_t at = row + static_cast<std::size_t>(x) * 3;
      // Each pixel is stored as blue, green, red, so pushing at+2, at+1 and at yields RGB order.
      picture.pixels.push_back(static_cast<std::uint8_t>(bytes[at + 2]));
      picture.pixels.push_back(static_cast<std::uint8_t>(bytes[at + 1]));
      picture.pixels.push_back(static_cast<std::uint8_t>(bytes[at]));
    }
  }
  return picture;
}

// run starts a gradient and remembers its colours, setSize and save drive the size fields and the
// dialog, and expectBmp compares a written bitmap with the expected picture. calc refers into
// form, so form must be declared before it.
class ImageExportTest : public ::testing::Test {
 protected:
  void run(const char* first, const char* second) {
    calc.Edit1.setText(first);
    calc.Edit2.setText(second);
    calc.BitBtn1Click();
    // The colours are rebuilt with the default options, so expectBmp fits only runs that leave the
    // options at their defaults.
    colours = gradientColours(first, second);
  }
  void setSize(int width, int height) {
    calc.SpinEdit2.setValue(width);
    calc.SpinEdit3.setValue(height);
  }
  void save(const std::string& name, int filterIndex) {
    // Confirming the dialog writes the file. The filter index picks the format, which the name
    // tests show as 1 for JPEG, 2 for BMP and 3 for PNG.
    calc.SavePictureDialog1.confirm(name, filterIndex);
  }
  void expectBmp(const std::string& file, bool horizontal, int width, int height) {
    const test::RgbPicture written = bmpPixels(readFile(file));
    const test::RgbPicture expected =
        test::expectedGradientPicture(colours, horizontal, width, height);
    EXPECT_EQ(written.width, width);
    EXPECT_EQ(written.height, height);
    EXPECT_EQ(written.pixels, expected.pixels);
  }

  test::TempDir dir;
  test::FormFixture form;
  TCalc& calc = form.calc;
  std::vector<std::uint32_t> colours;
};

TEST_F(ImageExportTest, BitmapCarriesEveryGradientColourExactly) {
  run("FF0000", "0000FF");
  setSize(256, 2);
  // The name has no extension, so filter 2 appends .bmp.
  save(dir.file("h256"), 2);
  // A width of 256 gives one column per table colour.
  expectBmp(dir.file("h256.bmp"), true, 256, 2);

  setSize(512, 3);
  // A doubled width and a height of 3 check that the scaled picture still keeps the exact colours.
  save(dir.file("h512.bmp"), 2);
  expectBmp(dir.file("h512.bmp"), true, 512, 3);

  // Vertical: 5 wide and 256 tall, with the gradient running downward.
  calc.RadioButton2.check();
  setSize(5, 256);
  save(dir.file("v256.bmp"), 2);
  expectBmp(dir.file("v256.bmp"), false, 5, 256);
  EXPECT_TRUE(form.messages.reports.empty());
}

// Red 1, green 0, blue 0 is an ordinary gradient colour and stays one.
TEST_F(ImageExportTest, NoColourIsReplaced) {
  run("000000", "FF0000");
  // The table's second entry really is red 1, so the bitmap below must carry this near-black
  // colour unchanged.
  ASSERT_EQ(colours[1], 0x000001u);
  setSize(256, 1);
  save(dir.file("a.bmp"), 2);
  expectBmp(dir.file("a.bmp"), true, 256, 1);
}

TEST_F(ImageExportTest, JpegIsWhatLibjpegWritesForThePixels) {
  run("3366CC", "FFCC00");
  // No setSize call comes before this save, and the expectation uses 220 by 1 horizontal, the
  // starting values of the size fields.
  save(dir.file("standard"), 1);
  // The whole file must equal the reference encoding, byte for byte.
  EXPECT_EQ(readFile(dir.file("standard.jpg")),
            test::referenceJpeg(test::expectedGradientPicture(colours, true, 220, 1)));

  calc.RadioButton2.check();
  setSize(40, 300);
  save(dir.file("vertical.jpg"), 1);
  EXPECT_EQ(readFile(dir.file("vertical.jpg")),
            test::referenceJpeg(test::expectedGradientPicture(colours, false, 40, 300)));
}

struct SizeCase {
  const char* name;
  bool horizontal;
  int width;
  int height;
};

class PngExportTest : public ::testing::TestWithParam<SizeCase> {};

// The PNG holds exactly the pixels that the bitmap path writes for the same picture, read
// back by libpng's own reader.
TEST_P(PngExportTest, DecodesToTheBitmapsPixels) {
  const SizeCase& c = GetParam();
  test::TempDir dir;
  test::FormFixture form;
  TCalc& calc = form.calc;
  calc.Edit1.setText("FF8000");
  calc.Edit2.setText("0033CC");
  calc.BitBtn1Click();
  if (!c.horizontal) {
    calc.RadioButton2.check();
  }
  calc.SpinEdit2.setValue(c.width);
  calc.SpinEdit3.setValue(c.height);
  // One name without an extension is saved with filter 2 and then filter 3, which gives bild.bmp
  // and bild.png for the same picture.
  calc.SavePictureDialog1.confirm(dir.file("bild"), 2);
  calc.SavePictureDialog1.confirm(dir.file("bild"), 3);
  // The streamed reports[0] is evaluated only when the assertion fails, that is, only when a
  // report exists.
  ASSERT_TRUE(form.messages.reports.empty()) << form.messages.reports[0].text;

  const test::RgbPicture bitmap = bmpPixels(readFile(dir.file("bild.bmp")));
  test::PngInfo info;
  const test::RgbPicture png = test::decodePng(readFile(dir.file("bild.png")), &info);
  EXPECT_EQ(png.width, c.width);
  EXPECT_EQ(png.height, c.height);
  // The PNG must decode both to the bitmap's pixels and to the expected picture, so neither writer
  // can drift from the other unnoticed.
  EXPECT_TRUE(png.pixels == bitmap.pixels);
  EXPECT_TRUE(png.pixels == test::expectedGradientPicture(gradientColours("FF8000", "0033CC"),
                                                          c.horizontal, c.width, c.height)
                                .pixels);
  // A gradient has at most 256 colours, so it goes in as palette indices.
  EXPECT_TRUE(info.palette);
}

// Sizes run from the smallest, 3 by 1, up to 9999 in either direction, and include sizes such as
// 13 by 700 that do not divide the table evenly.
INSTANTIATE_TEST_SUITE_P(
    Cases, PngExportTest,
    ::testing::Values(SizeCase{"Smallest", true, 3, 1}, SizeCase{"SmallestVertical", false, 3, 1},
                      SizeCase{"Defaults", true, 220, 1}, SizeCase{"OneToOne", true, 256, 256},
                      SizeCase{"OneToOneVertical", false, 256, 256},
                      SizeCase{"Shrunk", true, 255, 7}, SizeCase{"ShrunkVertical", false, 7, 100},
                      SizeCase{"Doubled", true, 512, 3}, SizeCase{"NotWhole", false, 13, 700},
                      SizeCase{"Widest", true, 9999, 3}, SizeCase{"WidestVertical", false, 9999, 3},
                      SizeCase{"Tallest", true, 3, 9999},
                      SizeCase{"TallestVertical", false, 3, 9999},
                      SizeCase{"Square", false, 1200, 1200}),
    test::CaseName());

struct NameCase {
  const char* name;
  const char* chosen;
  int filterIndex;
  const char* written;
  const char* magic;  // the file's first bytes, by format
};

constexpr const char* kJpegStart = "\xFF\xD8";
constexpr const char* kBitmapStart = "BM";
constexpr const char* kPngStart = "\x89PNG";

class ImageExportNameTest : public ::testing::TestWithParam<NameCase> {};

// The extension follows the filter when the name holds none; the format follows the filter
// always.
TEST_P(ImageExportNameTest, NameAndFormat) {
  const auto& c = GetParam();
  test::TempDir dir;
  // A folder named a.bmp makes the BmpInFolderName cases write inside it, so the extension check
  // must look only at the file's own name.
  ASSERT_EQ(::mkdir(dir.file("a.bmp").c_str(), 0755), 0);
  test::FormFixture form;
  // A Start with the window's starting codes, so that there is a picture to save.
  form.calc.BitBtn1Click();
  form.calc.SavePictureDialog1.confirm(dir.file(c.chosen), c.filterIndex);
  ASSERT_TRUE(form.messages.reports.empty()) << form.messages.reports[0].text;
  const std::string bytes = readFile(dir.file(c.written));
  // Only the first bytes are compared, which is enough to tell BMP, JPEG and PNG apart.
  EXPECT_EQ(bytes.substr(0, std::string(c.magic).size()), c.magic);
  // The dialog keeps the name as it was chosen; only the written file gets the added extension.
  EXPECT_EQ(form.calc.SavePictureDialog1.fileName(), dir.file(c.chosen));
}

// Names ending in .jpg, .jpeg or .bmp are kept with any filter, but .png is kept only with filter
// 3, so bild.png with filter 1 becomes bild.png.jpg. Any other extension gets the filter's own
// appended, so bild.js with filter 3 becomes bild.js.png.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageExportNameTest,
    ::testing::Values(NameCase{"NoExtensionBitmap", "bild", 2, "bild.bmp", kBitmapStart},
                      NameCase{"NoExtensionJpeg", "bild", 1, "bild.jpg", kJpegStart},
                      NameCase{"OtherExtension", "bild.png", 1, "bild.png.jpg", kJpegStart},
                      NameCase{"UpperCaseJpeg", "BILD.JPEG", 1, "BILD.JPEG", kJpegStart},
                      NameCase{"BitmapNamedJpg", "bild.jpg", 2, "bild.jpg", kBitmapStart},
                      NameCase{"JpegNamedBmp", "bild.bmp", 1, "bild.bmp", kJpegStart},
                      NameCase{"BmpInFolderName", "a.bmp/bild", 1, "a.bmp/bild", kJpegStart},
                      NameCase{"BitmapOfPngName", "bild.png", 2, "bild.png.bmp", kBitmapStart},
                      NameCase{"NoExtensionPng", "bild", 3, "bild.png", kPngStart},
                      NameCase{"UpperCasePng", "BILD.PNG", 3, "BILD.PNG", kPngStart},
                      NameCase{"PngNamedJpg", "bild.jpg", 3, "bild.jpg", kPngStart},
                      NameCase{"PngNamedJpeg", "bild.jpeg", 3, "bild.jpeg", kPngStart},
                      NameCase{"PngNamedBmp", "bild.bmp", 3, "bild.bmp", kPngStart},
                      NameCase{"PngNamedJs", "bild.js", 3, "bild.js.png", kPngStart},
                      NameCase{"BmpInFolderNamePng", "a.bmp/bild", 3, "a.bmp/bild", kPngStart}),
    test::CaseName());

TEST_F(ImageExportTest, AsksBeforeReplacingOnlyInteractively) {
  run("FF0000", "0000FF");
  test::writeFile(dir.file("bild.jpg"), "old");
  // The answer No is queued before the save, so the existing file keeps its contents.
  form.messages.answers = {false};
  save(dir.file("bild"), 1);
  ASSERT_EQ(form.messages.questions.size(), 1u);
  EXPECT_EQ(form.messages.questions[0],
            dir.file("bild.jpg") + " ist bereits vorhanden.\rVorhandene Datei ersetzen?");
  // Enter replaces the file: the user asked for it by confirming its name.
  EXPECT_EQ(form.messages.questionDefaults, std::vector<Answer>{Answer::Yes});
  EXPECT_EQ(readFile(dir.file("bild.jpg")), "old");

  // In the picture batch mode, SavePictureDialog1Run saves again without a further question: the
  // count stays at one and the file becomes a JPEG.
  calc.BatchMode = BatchJob::Picture;
  calc.SavePictureDialog1Run();
  EXPECT_EQ(form.messages.questions.size(), 1u);
  EXPECT_EQ(readFile(dir.file("bild.jpg")).substr(0, 2), "\xFF\xD8");
}

TEST_F(ImageExportTest, ErrorsGoToTheReportAndTheDialogStillCloses) {
  run("FF0000", "0000FF");
  // The folder fehlt does not exist, and the report names the path with .bmp already appended.
  EXPECT_TRUE(calc.SavePictureDialog1.confirm(dir.file("fehlt/bild"), 2));
  ASSERT_EQ(form.messages.reports.size(), 1u);
  EXPECT_EQ(form.messages.reports[0].text,
            "Datei " + dir.file("fehlt/bild.bmp") + " kann nicht erstellt werden.");
  // The listing stays empty, so no partial file or folder is left behind.
  EXPECT_EQ(dir.listing(), "");
}

// A number typed but not confirmed reads as typed; the picture takes it clamped.
TEST_F(ImageExportTest, UnconfirmedSizesAreClamped) {
  run("FF0000", "0000FF");
  // setText leaves the values unconfirmed, and 0 and -4 are clamped to the smallest picture, 3 by
  // 1.
  calc.SpinEdit2.setText("0");
  calc.SpinEdit3.setText("-4");
  save(dir.file("klein.bmp"), 2);
  expectBmp(dir.file("klein.bmp"), true, 3, 1);
}

// The orientation, width and height are read when saving; the strips of the last run serve.
TEST_F(ImageExportTest, OrientationChangeAfterTheRunUsesTheOtherStrip) {
  run("FF0000", "0000FF");
  // Editing the first code after the run does not change the saved picture, which still comes from
  // the last run, red to blue.
  calc.Edit1.setText("00FF00");
  calc.RadioButton2.check();
  setSize(4, 512);
  save(dir.file("v.bmp"), 2);
  expectBmp(dir.file("v.bmp"), false, 4, 512);
}

// A smooth or dithered picture is made from the gradient of the last Start, in its space and
// with its stops, for every picture type; a JPEG is never dithered, it is saved smooth.
TEST_F(ImageExportTest, SmoothAndDitheredPicturesForEveryType) {
  // OKLCH with one near-white stop at 0.4, set before run. The colours that run stores assume the
  // default options, so this test does not use them.
  calc.gradientOptions = {BlendSpace::Oklch, {{{255, 255, 240}, 0.4}}};
  run("0000FF", "FF8000");
  // An independent sampler over the same placed stops gives the exact colour at any fraction of
  // the run.
  const GradientSampler gradient(placeStops({0, 0, 255}, calc.gradientOptions.stops, {255, 128, 0}),
                                 BlendSpace::Oklch);
  setSize(300, 8);
  struct Save {
    PictureMode mode;
    const char* name;
    int filterIndex;
  };
  for (const Save& c :
       {Save{PictureMode::Smooth, "glatt.bmp", 2}, Save{PictureMode::Dithered, "dither.bmp", 2},
        Save{PictureMode::Dithered, "dither.png", kPngFilterIndex},
        Save{PictureMode::Dithered, "glatt.jpg", kJpegFilterIndex}}) {
    SCOPED_TRACE(c.name);
    calc.pictureMode = c.mode;
    save(dir.file(c.name), c.filterIndex);
    const std::string bytes = readFile(dir.file(c.name));
    test::RgbPicture smooth{300, 8, {}};
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 300; ++x) {
        // Each pixel samples the gradient at its centre: column 0 of 300 at 0.5/300 and the last
        // column at 299.5/300, with every row the same.
        const Rgb color = gradient.colorAt((x + 0.5) / 300);
        smooth.pixels.insert(smooth.pixels.end(), {static_cast<std::uint8_t>(color.red),
                                                   static_cast<std::uint8_t>(color.green),
                                                   static_cast<std::uint8_t>(color.blue)});
      }
    }
    if (c.filterIndex == kJpegFilterIndex) {
      EXPECT_EQ(bytes, test::referenceJpeg(smooth));
      continue;
    }
    const test::RgbPicture written =
        c.filterIndex == kPngFilterIndex ? test::decodePng(bytes) : bmpPixels(bytes);
    ASSERT_EQ(written.pixels.size(), smooth.pixels.size());
    if (c.mode == PictureMode::Smooth) {
      EXPECT_EQ(written.pixels, smooth.pixels);
      continue;
    }
    // The dithered output must differ somewhere from the smooth picture, which shows that
    // dithering took place.
    EXPECT_NE(written.pixels, smooth.pixels);
    for (std::size_t i = 0; i < written.pixels.size(); ++i) {
      // i / 3 is the pixel number and % 300 gives its column, while i % 3 picks red, green or
      // blue.
      const RgbLevels exact = gradient.levelsAt((static_cast<int>(i / 3 % 300) + 0.5) / 300);
      const double level = i % 3 == 0 ? exact.red : i % 3 == 1 ? exact.green : exact.blue;
      // Each dithered sample must lie less than one level from the exact level, so an exact 127.4
      // allows 127 or 128.
      ASSERT_LT(std::abs(written.pixels[i] - level), 1.0) << "sample " << i;
    }
  }
}

}  // namespace
}  // namespace tintaro
