/*
 * Checks the 256-entry table of colour codes between two typed codes. The classic form reads each
 * code by position in pairs and counts unreadable pairs as 0. It interpolates each channel
 * linearly and keeps the typed text at both ends. The form with GradientOptions mixes through
 * stops in a chosen space and must match the classic form when given default options. Entries are
 * read back as text through entry(), and as channels through tableColor for checks within a
 * tolerance.
 */
#include "gradient/gradient_table.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace tintaro {
namespace {

// One classic table built from two codes, and the single entry expected at one index.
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
  // Each channel's end entry is the code's own pair at that place, which may be short or empty; an
  // empty second code leaves entry 255 empty in all three channels.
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
  // All 256 × 256 pairs of red end values are tried with 254 inner indices each; green and blue
  // stay 00.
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
      // Stops after more than five failing entries so that a broken rule does not flood the
      // output; this is checked only after each full pair.
      if (mismatches > 5) {
        return;
      }
    }
  }
}

// The classic options take the classic code path: the same table, code for code, including the
// end entries' own characters.
TEST(GradientTableOptionsTest, ClassicOptionsGiveTheClassicTable) {
  for (const auto& [first, second] : {std::pair{"3366CC", "FFCC00"}, std::pair{"ff00aa", "000000"},
                                      std::pair{"FFF", ""}, std::pair{"GG0000", "0000FF"}}) {
    const GradientTable classic = buildGradientTable(first, second);
    // Default options must take the classic path, including the text kept at both ends.
    const GradientTable viaOptions = buildGradientTable(first, second, GradientOptions{});
    for (int j = 0; j < kGradientSize; ++j) {
      EXPECT_EQ(viaOptions.entry(j), classic.entry(j)) << first << " " << second << " " << j;
    }
  }
}

struct ReferenceCase {
  const char* name;
  BlendSpace space;
  const char* first;
  const char* second;
  std::vector<ColorStop> stops;
  // The expected codes at the ten indices of kReferenceIndices, in the same order.
  std::array<const char*, 10> entries;  // at kReferenceIndices
};

// Indices near both ends, around the middle pair 127 and 128, and spread in between.
constexpr std::array<int, 10> kReferenceIndices{1, 32, 64, 100, 127, 128, 153, 160, 200, 254};

// Reads a table entry back as channel values so that entries can be compared within a tolerance.
Rgb channels(std::string_view code) {
  return tableColor(code);
}

class ReferenceGradientTest : public ::testing::TestWithParam<ReferenceCase> {};

// The expected entries come from tests/gradient/reference_gradients.py, an implementation of
// its own: Ottosson's original linear-sRGB matrices instead of the CSS route through XYZ, and
// its own stop placement. One level per channel allows for the two routes' rounding.
TEST_P(ReferenceGradientTest, EntriesWithinOneLevel) {
  const auto& c = GetParam();
  // The options come from the case's space and stops; stops without a position are placed by the
  // table.
  const GradientTable table = buildGradientTable(c.first, c.second, {c.space, c.stops});
  for (std::size_t k = 0; k < kReferenceIndices.size(); ++k) {
    const int j = kReferenceIndices[k];
    const Rgb got = channels(table.entry(j));
    const Rgb want = channels(c.entries[k]);
    EXPECT_LE(std::abs(got.red - want.red), 1) << "entry " << j << ": " << table.entry(j);
    EXPECT_LE(std::abs(got.green - want.green), 1) << "entry " << j << ": " << table.entry(j);
    EXPECT_LE(std::abs(got.blue - want.blue), 1) << "entry " << j << ": " << table.entry(j);
  }
  // The ends are compared as text and must match exactly.
  EXPECT_EQ(table.entry(0), c.first);
  EXPECT_EQ(table.entry(255), c.second);
}

constexpr Rgb kPureGreen{0, 255, 0};

// In SrgbFixUp, red's 0.2 is raised to white's 0.6 and green is spread to 0.8. Index 153, at 0.6,
// is therefore already red, the later of the two stops there.
INSTANTIATE_TEST_SUITE_P(
    Independent, ReferenceGradientTest,
    ::testing::Values(ReferenceCase{"OklabRedToBlue",
                                    BlendSpace::Oklab,
                                    "FF0000",
                                    "0000FF",
                                    {},
                                    {"FE0507", "E2384B", "C6496D", "A5528D", "8D53A2", "8C53A3",
                                     "7551B6", "6E50BB", "4843D8", "0204FE"}},
                      ReferenceCase{"OklchRedToBlue",
                                    BlendSpace::Oklch,
                                    "FF0000",
                                    "0000FF",
                                    {},
                                    {"FF0007", "F70051", "E8007B", "D100A5", "BB00C1", "BA00C2",
                                     "A300D9", "9C00DF", "7000F8", "0800FF"}},
                      ReferenceCase{"OklabBlackToWhite",
                                    BlendSpace::Oklab,
                                    "000000",
                                    "FFFFFF",
                                    {},
                                    {"000000", "070707", "222222", "454545", "636363", "646464",
                                     "808080", "888888", "B9B9B9", "FEFEFE"}},
                      ReferenceCase{"OklchWhiteTakesBluesHue",
                                    BlendSpace::Oklch,
                                    "FFFFFF",
                                    "0000FF",
                                    {},
                                    {"FEFEFF", "DBE9FF", "B8D2FF", "91B8FF", "74A3FF", "73A2FF",
                                     "598EFF", "5188FF", "2764FF", "0006FF"}},
                      ReferenceCase{"OklchGreyToGreen",
                                    BlendSpace::Oklch,
                                    "808080",
                                    "00FF00",
                                    {},
                                    {"808180", "7E907C", "7AA076", "74B26F", "6DBF67", "6DC067",
                                     "65CC5F", "63D05C", "4FE449", "05FF04"}},
                      ReferenceCase{"OklchHueAcrossZero",
                                    BlendSpace::Oklch,
                                    "FF00FF",
                                    "FF8000",
                                    {},
                                    {"FF00FE", "FF0BDD", "FF1ABB", "FF2D97", "FF3C7D", "FF3D7C",
                                     "FF4B65", "FF4F5F", "FF653B", "FF8001"}},
                      ReferenceCase{"SrgbMiddleStop",
                                    BlendSpace::Srgb,
                                    "FF0000",
                                    "0000FF",
                                    {{kPureGreen, std::nullopt}},
                                    {"FD0200", "BF4000", "7F8000", "37C800", "01FE00", "00FE01",
                                     "00CC33", "00BE41", "006E91", "0002FD"}},
                      ReferenceCase{"OklabStopAt30",
                                    BlendSpace::Oklab,
                                    "3366CC",
                                    "000000",
                                    {{{255, 204, 0}, 0.3}},
                                    {"3668CB", "8798A5", "DDBF5E", "D3A900", "A38200", "A28000",
                                     "785E00", "6C5500", "302400", "000000"}},
                      ReferenceCase{"OklchTwoSpreadStops",
                                    BlendSpace::Oklch,
                                    "FFFF00",
                                    "FFFF00",
                                    {{{0, 255, 255}, std::nullopt}, {{255, 0, 255}, std::nullopt}},
                                    {"FCFF12", "9EFF91", "30FFDC", "00EFFF", "5FB8FF", "65B5FF",
                                     "D069FF", "E54EFF", "FF4873", "FFFC00"}},
                      ReferenceCase{
                          "SrgbFixUp",
                          BlendSpace::Srgb,
                          "000000",
                          "0000FF",
                          {{{255, 255, 255}, 0.6}, {{255, 0, 0}, 0.2}, {kPureGreen, std::nullopt}},
                          {"020202", "353535", "6B6B6B", "A7A7A7", "D4D4D4", "D5D5D5", "FF0000",
                           "DC2300", "14EB00", "0005FA"}}),
    test::CaseName());

// With one stop for every entry, spread evenly, entry j is stop j itself.
TEST(GradientTableOptionsTest, MostStopsFillEveryEntry) {
  GradientOptions options{BlendSpace::Oklch, {}};
  for (int k = 1; k <= kMaxExtraStops; ++k) {
    // Each stop's colour follows its index, with blue stepping by 7 modulo 256, so neighbouring
    // stops differ in every channel and a shifted stop would show.
    options.stops.push_back({{k, 255 - k, (k * 7) % 256}, std::nullopt});
  }
  const GradientTable table = buildGradientTable("000000", "FFFFFF", options);
  // Only the inner entries 1 to 254 are compared, since the ends belong to the typed codes.
  for (int j = 1; j < kGradientSize - 1; ++j) {
    const Rgb want{j, 255 - j, (j * 7) % 256};
    EXPECT_EQ(channels(table.entry(j)), want) << "entry " << j;
  }
}

// The end entries stay the typed codes where the codes' own colours stand, so a script keeps
// the user's spelling; a stop placed at the start takes entry 0.
TEST(GradientTableOptionsTest, EndEntriesKeepTheTypedCodes) {
  const GradientOptions oklab{BlendSpace::Oklab, {{kPureGreen, 0.5}}};
  const GradientTable typed = buildGradientTable("ff0000", "0000ff", oklab);
  EXPECT_EQ(typed.entry(0), "ff0000");
  EXPECT_EQ(typed.entry(255), "0000ff");
  // An inner entry is six characters even when the typed codes are lower case.
  EXPECT_EQ(typed.entry(1).size(), 6u);

  const GradientOptions atStart{BlendSpace::Srgb, {{kPureGreen, 0.0}}};
  const GradientTable started = buildGradientTable("ff0000", "0000ff", atStart);
  // A stop at 0 stands where the red code's colour would, so entry 0 is written from the stop in
  // upper case instead of the typed text.
  EXPECT_EQ(started.entry(0), "00FF00");
  // Green to blue over the whole table in sRGB: index 1 is 1/255 of the way, giving green 254 and
  // blue 1.
  EXPECT_EQ(started.entry(1), "00FE01");
}

// A code that is not hexadecimal counts 0 per unreadable pair, as in the classic table, and
// stays in its end entry for the strips to report.
TEST(GradientTableOptionsTest, UnreadableCodeCountsZero) {
  const GradientTable table =
      buildGradientTable("GG0000", "0000FF", GradientOptions{BlendSpace::Oklab, {}});
  EXPECT_EQ(table.entry(0), "GG0000");
  // The unreadable red pair mixes as 0, so entry 1 equals that of a table starting at 000000.
  EXPECT_EQ(table.entry(1),
            buildGradientTable("000000", "0000FF", {BlendSpace::Oklab, {}}).entry(1));
}

}  // namespace
}  // namespace tintaro
