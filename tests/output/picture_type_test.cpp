/*
 * Checks that pictureTypeOf maps filter entries 1, 2 and 3 to Jpeg, Bitmap and Png, and any other
 * index to Bitmap. It also checks that pictureFileName appends the type's extension only when no
 * extension known to that type appears anywhere in the name.
 */
#include "output/picture_type.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.h"

namespace tintaro {
namespace {

TEST(PictureTypeTest, FilterEntryChoosesTheType) {
  EXPECT_EQ(pictureTypeOf(1), PictureType::Jpeg);
  EXPECT_EQ(pictureTypeOf(2), PictureType::Bitmap);
  EXPECT_EQ(pictureTypeOf(3), PictureType::Png);
  // An index outside the list writes a bitmap, as it always did.
  EXPECT_EQ(pictureTypeOf(0), PictureType::Bitmap);
  EXPECT_EQ(pictureTypeOf(4), PictureType::Bitmap);
}

struct NameCase {
  const char* name;
  const char* chosen;
  int filterIndex;
  const char* written;
};

class PictureFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PictureFileNameTest, AppendsTheEntrysExtensionOnlyWhenNoKnownOneAppears) {
  const NameCase& c = GetParam();
  EXPECT_EQ(pictureFileName(c.chosen, pictureTypeOf(c.filterIndex)), c.written);
}

// Png knows ".png", ".jpg", ".jpeg" and ".bmp", in any case, but not ".js". A folder named "a.png"
// counts as well, while "bild.pn" does not.
INSTANTIATE_TEST_SUITE_P(Cases, PictureFileNameTest,
                         ::testing::Values(
                             // The first two entries do not know ".png".
                             NameCase{"JpegOfPngName", "bild.png", 1, "bild.png.jpg"},
                             NameCase{"BitmapOfPngName", "bild.PNG", 2, "bild.PNG.bmp"},
                             NameCase{"JpegPlain", "bild", 1, "bild.jpg"},
                             NameCase{"BitmapPlain", "bild", 2, "bild.bmp"},
                             NameCase{"PngPlain", "bild", 3, "bild.png"},
                             NameCase{"PngKept", "bild.png", 3, "bild.png"},
                             NameCase{"PngUpperCaseKept", "BILD.PNG", 3, "BILD.PNG"},
                             NameCase{"PngOfJpgName", "bild.jpg", 3, "bild.jpg"},
                             NameCase{"PngOfJpegName", "bild.Jpeg", 3, "bild.Jpeg"},
                             NameCase{"PngOfBmpName", "bild.bmp", 3, "bild.bmp"},
                             NameCase{"PngOfJsName", "bild.js", 3, "bild.js.png"},
                             NameCase{"PngInFolderName", "/a.png/bild", 3, "/a.png/bild"},
                             NameCase{"PngLookalike", "bild.pn", 3, "bild.pn.png"}),
                         test::CaseName());

}  // namespace
}  // namespace tintaro
