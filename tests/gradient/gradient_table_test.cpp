#include "gradient/gradient_table.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tintaro {
namespace {

struct EntryCase {
  const char* name;
  const char* first;
  const char* second;
  int index;
  const char* entry;
};

class GradientEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(GradientEntryTest, EntryAtIndex) {
  const auto& c = GetParam();
  EXPECT_EQ(buildGradientTable(c.first, c.second).entry(c.index), c.entry);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GradientEntryTest,
    ::testing::Values(EntryCase{"Example0", "3366CC", "FFCC00", 0, "3366CC"},
                      EntryCase{"Example1", "3366CC", "FFCC00", 1, "3466CB"},
                      EntryCase{"Example2", "3366CC", "FFCC00", 2, "3567CA"},
                      EntryCase{"Example64", "3366CC", "FFCC00", 64, "668099"},
                      EntryCase{"Example127", "3366CC", "FFCC00", 127, "999966"},
                      EntryCase{"Example128", "3366CC", "FFCC00", 128, "999966"},
                      EntryCase{"Example254", "3366CC", "FFCC00", 254, "FECC01"},
                      EntryCase{"Example255", "3366CC", "FFCC00", 255, "FFCC00"},
                      EntryCase{"RedBlue1", "FF0000", "0000FF", 1, "FE0001"},
                      EntryCase{"RedBlue127", "FF0000", "0000FF", 127, "80007F"},
                      EntryCase{"RedBlue128", "FF0000", "0000FF", 128, "7F0080"},
                      EntryCase{"RedBlue254", "FF0000", "0000FF", 254, "0100FE"},
                      EntryCase{"Grey64", "000000", "FFFFFF", 64, "404040"},
                      EntryCase{"TinyStepDown", "000000", "000001", 127, "000000"},
                      EntryCase{"TinyStepUp", "000000", "000001", 128, "000001"},
                      EntryCase{"LowerCaseEndKept", "ff00aa", "000000", 0, "ff00aa"},
                      EntryCase{"LowerCaseInnerUpper", "ff00aa", "000000", 1, "FE00A9"},
                      EntryCase{"ShortCodeByPosition", "FFF", "000000", 0, "FFF"},
                      EntryCase{"ShortCodeValues", "FFF", "000000", 1, "FE0F00"},
                      EntryCase{"NonHexCountsZero", "GG0000", "000000", 1, "000000"},
                      EntryCase{"NonHexEndKept", "GG0000", "000000", 0, "GG0000"},
                      EntryCase{"BlankCountsZero", "FF 000", "00FF00", 1, "FE0100"},
                      EntryCase{"SeventhIgnored", "FF00001", "000000", 0, "FF0000"},
                      EntryCase{"EmptyCode", "", "FFFFFF", 0, ""}),
    test::CaseName());

TEST(GradientTableTest, ShortCodeGivesShortEndEntries) {
  const GradientTable table = buildGradientTable("FFF", "");
  EXPECT_EQ(table.RedCodes[0], "FF");
  EXPECT_EQ(table.GreenCodes[0], "F");
  EXPECT_EQ(table.BlueCodes[0], "");
  EXPECT_EQ(table.RedCodes[255], "");
  EXPECT_EQ(table.GreenCodes[255], "");
  EXPECT_EQ(table.BlueCodes[255], "");
}

TEST(GradientTableTest, DefaultCodesAreBlackThroughout) {
  const GradientTable table = buildGradientTable("000000", "000000");
  for (int j = 0; j < kGradientSize; ++j) {
    EXPECT_EQ(table.entry(j), "000000") << "index " << j;
  }
}

// The channel value is P0 - i * d with d = (P0 - P255) / 255 in double precision, rounded to
// the nearest integer; every pair of end values and every inner index must agree.
TEST(GradientTableTest, EveryChannelPairMatchesTheFloatingPointRule) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  auto hex = [](int v) { return std::string{kDigits[v >> 4], kDigits[v & 15]}; };
  int mismatches = 0;
  for (int p0 = 0; p0 < 256; ++p0) {
    for (int p255 = 0; p255 < 256; ++p255) {
      const GradientTable table = buildGradientTable(hex(p0) + "0000", hex(p255) + "0000");
      const double d = (p0 - p255) / 255.0;
      for (int i = 1; i < 255; ++i) {
        const auto expected = static_cast<int>(std::lround(p0 - i * d));
        if (table.RedCodes[static_cast<std::size_t>(i)] != hex(expected)) {
          ++mismatches;
          ADD_FAILURE() << p0 << " -> " << p255 << " at " << i;
        }
      }
      if (mismatches > 5) {
        return;
      }
    }
  }
}

}  // namespace
}  // namespace tintaro
