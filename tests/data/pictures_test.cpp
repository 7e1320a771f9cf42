#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/xpm.h"

namespace tintaro {
namespace {

using test::readXpm;
using test::XpmPicture;

const std::string kDataDir = TINTARO_DATA_DIR;
const std::string kOlive = "#808000";
const std::string kGrey = "#808080";
const std::string kWhite = "#FFFFFF";
const std::string kNone = "None";

// The standard 16-colour palette, spelt as the files must spell it: upper-case hex.
const std::set<std::string> kPalette = {
    "#000000", "#800000", "#008000", "#808000", "#000080", "#800080", "#008080", "#C0C0C0",
    "#808080", "#FF0000", "#00FF00", "#FFFF00", "#0000FF", "#FF00FF", "#00FFFF", "#FFFFFF"};

struct ButtonCase {
  const char* name;
  const char* file;
  int imageWidth;
  int imageHeight;
  // Two images side by side: enabled on the left, disabled on the right.
  int images;
};

const ButtonCase kButtons[] = {
    {"Retry", "glyphs/retry.xpm", 18, 18, 2},
    {"Abort", "glyphs/abort.xpm", 18, 18, 2},
    {"SavePicture", "glyphs/save_picture.xpm", 16, 16, 2},
    {"SaveScript", "glyphs/save_script.xpm", 16, 16, 2},
    {"Help", "glyphs/help.xpm", 16, 16, 2},
    {"Swap", "glyphs/swap.xpm", 22, 10, 1},
};

const char* const kIconFile = "tintaro.xpm";

XpmPicture load(const std::string& file) {
  return readXpm(kDataDir + "/" + file);
}

class ButtonPicture : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonPicture, HasItsSizeAndOnlyPaletteColours) {
  const XpmPicture picture = load(GetParam().file);
  EXPECT_EQ(picture.width, GetParam().imageWidth * GetParam().images);
  EXPECT_EQ(picture.height, GetParam().imageHeight);
  for (const auto& [key, colour] : picture.colours) {
    EXPECT_EQ(kPalette.count(colour), 1u) << "key '" << key << "' is " << colour;
  }
}

// The lower-left pixel decides which colour turns transparent on the button face.
TEST_P(ButtonPicture, LowerLeftPixelIsOlive) {
  const XpmPicture picture = load(GetParam().file);
  EXPECT_EQ(picture.colourAt(0, picture.height - 1), kOlive);
}

std::vector<ButtonCase> twoImageButtons() {
  std::vector<ButtonCase> result;
  for (const ButtonCase& button : kButtons) {
    if (button.images == 2) {
      result.push_back(button);
    }
  }
  return result;
}

class TwoImageButtonPicture : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(TwoImageButtonPicture, DisabledHalfIsAGreyAndWhiteEmbossOfTheEnabledShape) {
  const XpmPicture picture = load(GetParam().file);
  const int half = picture.width / 2;
  int greys = 0;
  int whites = 0;
  bool differs = false;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < half; ++x) {
      const std::string& enabled = picture.colourAt(x, y);
      const std::string& disabled = picture.colourAt(half + x, y);
      differs = differs || enabled != disabled;
      if (disabled == kGrey) {
        ++greys;
        // A grey pixel where the enabled image shows background means the halves do not line up.
        EXPECT_NE(enabled, kOlive) << "grey at " << x << "," << y << " outside the shape";
      } else if (disabled == kWhite) {
        ++whites;
      } else {
        EXPECT_EQ(disabled, kOlive) << "disabled pixel " << x << "," << y << " is " << disabled;
      }
    }
  }
  EXPECT_GT(greys, 0);
  EXPECT_GT(whites, 0);
  EXPECT_TRUE(differs);
}

INSTANTIATE_TEST_SUITE_P(Glyphs, ButtonPicture, ::testing::ValuesIn(kButtons), test::CaseName());
INSTANTIATE_TEST_SUITE_P(Glyphs, TwoImageButtonPicture, ::testing::ValuesIn(twoImageButtons()),
                         test::CaseName());

TEST(IconPicture, Is32By32InPaletteColoursAndTransparency) {
  const XpmPicture picture = load(kIconFile);
  ASSERT_EQ(picture.width, 32);
  ASSERT_EQ(picture.height, 32);
  for (const auto& [key, colour] : picture.colours) {
    EXPECT_TRUE(kPalette.count(colour) == 1 || colour == kNone)
        << "key '" << key << "' is " << colour;
  }
  // The calculator sits in the upper right and leaves the upper left open.
  EXPECT_EQ(picture.colourAt(0, 0), kNone);
  EXPECT_NE(picture.colourAt(31, 8), kNone);
}

// The rows of a colour bar: those that start in one colour and end in the other.
std::vector<int> barRows(const XpmPicture& picture, const std::string& left,
                         const std::string& right) {
  std::vector<int> rows;
  for (int y = 0; y < picture.height; ++y) {
    if (picture.colourAt(0, y) == left && picture.colourAt(picture.width - 1, y) == right) {
      rows.push_back(y);
    }
  }
  return rows;
}

struct BarCase {
  const char* name;
  const char* left;
  const char* right;
};

class IconBar : public ::testing::TestWithParam<BarCase> {};

// A dither reads as a gradient only when the share of the right colour grows across the bar;
// a hard split at the middle would give 0, 0, all, all.
TEST_P(IconBar, DithersGraduallyFromLeftToRightColour) {
  const XpmPicture picture = load(kIconFile);
  const std::vector<int> rows = barRows(picture, GetParam().left, GetParam().right);
  ASSERT_GE(rows.size(), 4u);
  const int quarter = picture.width / 4;
  std::vector<int> rightShare(4, 0);
  for (const int y : rows) {
    for (int x = 0; x < picture.width; ++x) {
      const std::string& colour = picture.colourAt(x, y);
      EXPECT_TRUE(colour == GetParam().left || colour == GetParam().right)
          << "pixel " << x << "," << y << " is " << colour;
      rightShare[static_cast<std::size_t>(x / quarter)] += colour == GetParam().right ? 1 : 0;
    }
  }
  for (std::size_t k = 1; k < rightShare.size(); ++k) {
    EXPECT_LT(rightShare[k - 1], rightShare[k]) << "quarters " << k - 1 << " and " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Bars, IconBar,
                         ::testing::Values(BarCase{"YellowToRed", "#FFFF00", "#FF0000"},
                                           BarCase{"CyanToBlue", "#00FFFF", "#0000FF"}),
                         test::CaseName());

TEST(IconPicture, YellowToRedBarLiesAboveCyanToBlueBar) {
  const XpmPicture picture = load(kIconFile);
  const std::vector<int> upper = barRows(picture, "#FFFF00", "#FF0000");
  const std::vector<int> lower = barRows(picture, "#00FFFF", "#0000FF");
  ASSERT_FALSE(upper.empty());
  ASSERT_FALSE(lower.empty());
  EXPECT_LT(upper.back(), lower.front());
}

// A picture added to the folder without a row above would escape every check.
TEST(PictureFiles, EveryPictureFileIsChecked) {
  std::set<std::string> checked = {kIconFile};
  for (const ButtonCase& button : kButtons) {
    checked.insert(button.file);
  }
  std::vector<std::string> unchecked;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kDataDir)) {
    if (entry.path().extension() == ".xpm") {
      const std::string relative = std::filesystem::relative(entry.path(), kDataDir).string();
      if (checked.count(relative) == 0) {
        unchecked.push_back(relative);
      }
    }
  }
  EXPECT_TRUE(unchecked.empty()) << "unchecked: " << ::testing::PrintToString(unchecked);
  for (const std::string& file : checked) {
    EXPECT_TRUE(std::filesystem::exists(kDataDir + "/" + file)) << file;
  }
}

}  // namespace
}  // namespace tintaro
