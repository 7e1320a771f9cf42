/*
 * Runs picture jobs with the options --smooth, --dither, --in and --stop, and checks every pixel
 * against a GradientSampler built from the same stops and blend space. Each SmoothCase holds the
 * options as typed and, beside them, the stops those options should produce; jobArguments turns a
 * case back into a command line. Further tests check that the same job gives the same bytes, that
 * a smooth JPEG equals the reference encoder's output for the sampled picture, and that misused
 * options are refused with exit status 2 and the usage before any file is touched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "gradient/gradient_stops.h"
#include "gradient/gradient_table.h"
#include "support/case_name.h"
#include "support/files.h"
#include "support/jpeg_reference.h"
#include "support/png_decode.h"
#include "support/run_tintaro.h"
#include "support/temp_dir.h"
#include "support/usage_text.h"

namespace tintaro {
namespace {

struct SmoothCase {
  std::string name;
  std::vector<std::string> options;  // before the codes, --smooth or --dither among them
  BlendSpace space;
  // Fractions run from 0 to 1. The first and last stops' colours become the two positional codes,
  // and the stops between come from --stop options.
  std::vector<PlacedStop> stops;  // the gradient the options describe, ends included
  bool horizontal;
  bool dithered;
};

// Builds the options first, then both codes, the target name, "h" or "v", and width and height as
// decimal text, the same order a user would type them.
std::vector<std::string> jobArguments(const SmoothCase& c, const std::string& name, int width,
                                      int height) {
  std::vector<std::string> arguments = c.options;
  const Rgb& first = c.stops.front().color;
  const Rgb& second = c.stops.back().color;
  const auto code = [](const Rgb& color) {
    // Six hex digits plus the terminator; %02X writes each channel as two uppercase digits, so
    // 255, 0, 0 gives "FF0000".
    char text[7];
    std::snprintf(text, sizeof text, "%02X%02X%02X", color.red, color.green, color.blue);
    return std::string(text);
  };
  arguments.insert(arguments.end(), {code(first), code(second), name, c.horizontal ? "h" : "v",
                                     std::to_string(width), std::to_string(height)});
  return arguments;
}

class SmoothPictureE2eTest : public ::testing::TestWithParam<SmoothCase> {};

// Each pixel is the continuous gradient at its column's (row's) centre: exactly that colour
// rounded, or dithered to a level next to it.
TEST_P(SmoothPictureE2eTest, PixelsFollowTheContinuousGradient) {
  const SmoothCase& c = GetParam();
  test::TempDir dir;
  // 700 pixels along the gradient and 9 across. The expected colour depends only on the position
  // along the gradient.
  constexpr int kLength = 700;
  const int width = c.horizontal ? kLength : 9;
  const int height = c.horizontal ? 9 : kLength;
  const auto result = test::runTintaro(jobArguments(c, "verlauf.png", width, height),
                                       {.folder = dir.path(), .withoutDisplay = true});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(result.output + result.errors, "");
  const GradientSampler gradient(c.stops, c.space);
  const test::PngInfo info = test::readPngRows(
      test::readFile(dir.file("verlauf.png")), [&](int y, const std::uint8_t* rgb, int w) {
        for (int x = 0; x < w; ++x) {
          // Samples at the pixel's centre: x = 0 gives t = 0.5 / 700, and x = 699 gives 699.5 /
          // 700, so neither end is sampled exactly.
          const double t = ((c.horizontal ? x : y) + 0.5) / kLength;
          const std::uint8_t* pixel = rgb + 3 * x;
          // Dithered pixels may sit on either integer level around the unrounded value, so each
          // channel need only lie within 1 of it. An ASSERT inside this row callback leaves only
          // the current call.
          if (c.dithered) {
            const RgbLevels exact = gradient.levelsAt(t);
            ASSERT_LT(std::abs(pixel[0] - exact.red), 1.0) << x << ", " << y;
            ASSERT_LT(std::abs(pixel[1] - exact.green), 1.0) << x << ", " << y;
            ASSERT_LT(std::abs(pixel[2] - exact.blue), 1.0) << x << ", " << y;
          } else {
            // Without dithering, each pixel must equal the rounded colour exactly.
            const Rgb exact = gradient.colorAt(t);
            ASSERT_EQ((Rgb{pixel[0], pixel[1], pixel[2]}), exact) << x << ", " << y;
          }
        }
      });
  EXPECT_TRUE(info.complete);
  EXPECT_EQ(info.width, width);
  EXPECT_EQ(info.height, height);
}

// An ordered dither has no randomness: the same job writes the same bytes.
TEST_P(SmoothPictureE2eTest, SameJobSameBytes) {
  const SmoothCase& c = GetParam();
  test::TempDir dir;
  for (const char* name : {"a.png", "b.png"}) {
    // Two runs in the same folder under different names at an uneven size; their files must match
    // byte for byte.
    const auto result = test::runTintaro(jobArguments(c, name, 123, 45),
                                         {.folder = dir.path(), .withoutDisplay = true});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
  }
  EXPECT_EQ(test::readFile(dir.file("a.png")), test::readFile(dir.file("b.png")));
}

// Builds an expected stop from a code and a fraction. The options state percentages, so "@40"
// corresponds to 0.4.
PlacedStop at(const char* code, double fraction) {
  return {tableColor(code), fraction};
}

// "--in oklch" and "--in=oklab" cover both option forms. A stop at 0 shares the first colour's
// position, so every sampled t, always above 0, takes its colour from the next segment. Two stops
// at 50 make a sharp change in the middle. The narrow dark range in the dithered case gives far
// fewer levels than 700 pixels, so neighbouring pixels must mix levels.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmoothPictureE2eTest,
    ::testing::Values(SmoothCase{"SrgbHorizontal",
                                 {"--smooth"},
                                 BlendSpace::Srgb,
                                 {at("0F172A", 0), at("1E293B", 1)},
                                 true,
                                 false},
                      SmoothCase{"OklchStopsVertical",
                                 {"--smooth", "--in", "oklch", "--stop", "FFFFF0@40"},
                                 BlendSpace::Oklch,
                                 {at("0000FF", 0), at("FFFFF0", 0.4), at("FF8000", 1)},
                                 false,
                                 false},
                      SmoothCase{"StopAtZeroHidesTheFirstColour",
                                 {"--in=oklab", "--smooth", "--stop", "00FF00@0"},
                                 BlendSpace::Oklab,
                                 {at("FF0000", 0), at("00FF00", 0), at("0000FF", 1)},
                                 true,
                                 false},
                      SmoothCase{"DitheredHorizontal",
                                 {"--dither"},
                                 BlendSpace::Srgb,
                                 {at("1B1B1B", 0), at("000000", 1)},
                                 true,
                                 true},
                      SmoothCase{
                          "DitheredOklabVertical",
                          {"--in", "oklab", "--dither", "--stop=FF0000@50", "--stop=00FF00@50"},
                          BlendSpace::Oklab,
                          {at("000000", 0), at("FF0000", 0.5), at("00FF00", 0.5), at("FFFFFF", 1)},
                          false,
                          true}),
    test::CaseName());

// A JPEG can be smooth; it is the smooth picture through the same encoder as any JPEG.
TEST(SmoothPictureE2eTest, JpegIsTheSmoothPictureEncoded) {
  test::TempDir dir;
  const auto result = test::runTintaro(
      {"--smooth", "--in", "oklch", "FF0000", "0000FF", "verlauf.jpg", "h", "400", "20"},
      {.folder = dir.path(), .withoutDisplay = true});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const GradientSampler gradient({at("FF0000", 0), at("0000FF", 1)}, BlendSpace::Oklch);
  // Rows of RGB triples, top row first. Every row of this horizontal gradient repeats the same 400
  // column colours.
  test::RgbPicture expected{400, 20, {}};
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 400; ++x) {
      const Rgb color = gradient.colorAt((x + 0.5) / 400);
      expected.pixels.insert(expected.pixels.end(), {static_cast<std::uint8_t>(color.red),
                                                     static_cast<std::uint8_t>(color.green),
                                                     static_cast<std::uint8_t>(color.blue)});
    }
  }
  // Byte equality means the program must hand the encoder exactly these pixels with the same
  // settings as referenceJpeg.
  EXPECT_EQ(test::readFile(dir.file("verlauf.jpg")), test::referenceJpeg(expected));
}

struct RefusalCase {
  std::string name;
  // The target is recognised by its "ziel." prefix. That is the only argument with this prefix in
  // each case, so the scan below finds it.
  std::vector<std::string> arguments;  // the target's name is "ziel" plus its extension
  std::string error;
};

class SmoothOptionRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// Refused before anything is written: an existing target keeps its bytes, and the usage follows
// the error.
TEST_P(SmoothOptionRefusalTest, NamesTheOptionAndLeavesTheTargetAlone) {
  const RefusalCase& c = GetParam();
  test::TempDir dir;
  std::string target;
  for (const std::string& argument : c.arguments) {
    if (argument.starts_with("ziel.")) {
      target = argument;
    }
  }
  ASSERT_FALSE(target.empty());
  // The target exists beforehand with known content, so any write, truncation or replacement
  // before the refusal would show.
  test::writeFile(dir.file(target), "bleibt");
  const auto result = test::runTintaro(c.arguments, {.folder = dir.path(), .withoutDisplay = true});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.output, "");
  // The error line is followed by the full command-line usage, not the overview.
  EXPECT_EQ(result.errors, "tintaro: " + c.error + "\n" + test::kCommandLineUsage + "\n");
  EXPECT_EQ(test::readFile(dir.file(target)), "bleibt");
  EXPECT_EQ(dir.listing(), target);
}

// Argument numbers count every argument from 1, option values included: in "--in oklab --dither",
// --dither is argument 3. An empty value after --stop or --in is refused with its own message
// rather than read as the next argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmoothOptionRefusalTest,
    ::testing::Values(
        RefusalCase{"DitherJpeg",
                    {"--dither", "FF0000", "0000FF", "ziel.jpg", "h", "10", "10"},
                    "Argument 1 '--dither' gilt nur für PNG-Bilder: die JPEG-Kompression "
                    "verwischt das Dithering"},
        RefusalCase{"DitherScript",
                    {"--in", "oklab", "--dither", "FF0000", "0000FF", "ziel.js"},
                    "Argument 3 '--dither' gilt nur für Bilder, nicht für ein Script"},
        RefusalCase{"SmoothScript",
                    {"--smooth", "FF0000", "0000FF", "ziel.js", "10"},
                    "Argument 1 '--smooth' gilt nur für Bilder, nicht für ein Script"},
        RefusalCase{"DitherStylesheet",
                    {"--dither", "FF0000", "0000FF", "ziel.css", "h"},
                    "Argument 1 '--dither' gilt nur für PNG-Bilder: den Verlauf eines "
                    "Stylesheets zeichnet der Browser"},
        RefusalCase{"SmoothTwice",
                    {"--smooth", "--smooth", "FF0000", "0000FF", "ziel.png", "h"},
                    "Argument 2 '--smooth' steht ein zweites Mal da"},
        RefusalCase{"DitherTwice",
                    {"--dither", "--in", "oklch", "--dither", "FF0000", "0000FF", "ziel.png", "h"},
                    "Argument 4 '--dither' steht ein zweites Mal da"},
        RefusalCase{"StopEmpty",
                    {"--smooth", "--stop", "", "FF0000", "0000FF", "ziel.png", "h"},
                    "Argument 2 '--stop' braucht einen Farbcode"},
        RefusalCase{"SpaceEmpty",
                    {"--in", "", "FF0000", "0000FF", "ziel.png", "h"},
                    "Argument 1 '--in' braucht einen Farbraum: srgb, oklab oder oklch"}),
    test::CaseName());

}  // namespace
}  // namespace tintaro
