/*
 * Tests the stop conversions of the stop list dialog. stopsFromEntries checks the code and
 * position text of each entry and throws a StopEntryError that names the row and the field, and
 * entriesFromStops formats stops back into text. storedStops and readStoredStops turn a stop list
 * into one line of space-separated CODE or CODE@POSITION parts and back, throwing a PlatformError
 * for damaged text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "support/case_name.h"
#include "ui/stop_entries.h"

namespace tintaro::stop_entries_test {
namespace {

struct EntryCase {
  std::string name;
  StopListEntry entry;
  // Empty for an entry that passes.
  std::string error;
  // field defaults to Code, so only the position cases set it.
  StopField field = StopField::Code;
};

// Lets gtest print a case by its name.
void PrintTo(const EntryCase& c, std::ostream* out) {
  *out << c.name;
}

class StopEntryCheckTest : public ::testing::TestWithParam<EntryCase> {};

// The second of two entries is checked, so that the message must name the right one.
TEST_P(StopEntryCheckTest, NamesTheStopTheFieldAndTheValue) {
  const EntryCase& c = GetParam();
  // A valid first entry makes the checked one row 1, which the message counts from one as
  // Farbstopp 2.
  const std::vector<StopListEntry> entries{{"000000", ""}, c.entry};
  if (c.error.empty()) {
    EXPECT_EQ(stopsFromEntries(entries).size(), 2u);
    return;
  }
  try {
    stopsFromEntries(entries);
    ADD_FAILURE() << "no error";
  } catch (const StopEntryError& error) {
    EXPECT_EQ(error.what(), c.error);
    EXPECT_EQ(error.row(), 1u);
    EXPECT_EQ(error.field(), c.field);
  }
}

const std::string kCodeRule = "': ein Farbcode hat sechs Hexadezimalziffern (0 bis 9, A bis F)";
const std::string kPositionRule = "': eine Position ist eine Zahl von 0 bis 100 oder leer";

// A code needs exactly six hex digits in either case and no '#'; a position runs from 0 to 100
// with an optional %, may have a fraction, and may not carry spaces or pass 100 by any amount.
const EntryCase kEntryCases[] = {
    {"CodeAndNoPosition", {"00ff00", ""}, ""},
    {"PositionsAtTheEnds", {"00FF00", "0"}, ""},
    {"Position100WithPercent", {"00FF00", "100%"}, ""},
    {"PositionWithFraction", {"00FF00", "12.5"}, ""},
    {"FiveDigits", {"FFFFF", ""}, "Farbstopp 2, Farbcode 'FFFFF" + kCodeRule},
    {"SevenDigits", {"FFFFFFF", ""}, "Farbstopp 2, Farbcode 'FFFFFFF" + kCodeRule},
    {"NotHexadecimal", {"GGGGGG", ""}, "Farbstopp 2, Farbcode 'GGGGGG" + kCodeRule},
    {"WithHashSign", {"#FF000", ""}, "Farbstopp 2, Farbcode '#FF000" + kCodeRule},
    {"EmptyCode", {"", "50"}, "Farbstopp 2, Farbcode '" + kCodeRule},
    {"Position101",
     {"00FF00", "101"},
     "Farbstopp 2, Position '101" + kPositionRule,
     StopField::Position},
    {"PositionMinus1",
     {"00FF00", "-1"},
     "Farbstopp 2, Position '-1" + kPositionRule,
     StopField::Position},
    {"PositionAbc",
     {"00FF00", "abc"},
     "Farbstopp 2, Position 'abc" + kPositionRule,
     StopField::Position},
    {"PositionWithSpace",
     {"00FF00", " 5"},
     "Farbstopp 2, Position ' 5" + kPositionRule,
     StopField::Position},
    {"PositionJustOver100",
     {"00FF00", "100.001"},
     "Farbstopp 2, Position '100.001" + kPositionRule,
     StopField::Position},
};

INSTANTIATE_TEST_SUITE_P(Entries, StopEntryCheckTest, ::testing::ValuesIn(kEntryCases),
                         test::CaseName());

TEST(StopEntriesTest, EntriesShowStopsAsTheyReadBack) {
  // Positions are fractions; entries show them as percent with at most six decimals and no
  // trailing zeros, so 1/3 gives 33.333333, 0.333 gives 33.3, 0.0 gives 0, and a missing position
  // an empty text.
  const std::vector<ColorStop> stops{{{0, 255, 0}, 1.0 / 3.0},
                                     {{10, 11, 12}, std::nullopt},
                                     {{255, 255, 255}, 0.333},
                                     {{1, 2, 3}, 0.0}};
  const std::vector<StopListEntry> entries = entriesFromStops(stops);
  EXPECT_EQ(entries,
            (std::vector<StopListEntry>{
                {"00FF00", "33.333333"}, {"0A0B0C", ""}, {"FFFFFF", "33.3"}, {"010203", "0"}}));
  // Reading the entries back and formatting them again changes nothing.
  EXPECT_EQ(entriesFromStops(stopsFromEntries(entries)), entries);
}

TEST(StoredStopsTest, ReadBackWhatWasStored) {
  const std::vector<ColorStop> stops{{{0, 255, 0}, 0.25}, {{255, 255, 0}, std::nullopt}};
  const std::string text = storedStops(stops);
  // 0.25 is stored as @25 and a stop without a position as its code alone; an empty list gives an
  // empty string.
  EXPECT_EQ(text, "00FF00@25 FFFF00");
  EXPECT_EQ(entriesFromStops(readStoredStops("Stops", text)), entriesFromStops(stops));
  EXPECT_EQ(storedStops({}), "");
}

struct DamageCase {
  std::string name;
  std::string text;
  std::string error;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

class StoredStopsDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(StoredStopsDamageTest, IsAnErrorThatNamesTheValueAndThePart) {
  const DamageCase& c = GetParam();
  try {
    readStoredStops("Stops", c.text);
    ADD_FAILURE() << "no error";
  } catch (const PlatformError& error) {
    EXPECT_EQ(error.what(), c.error);
  }
}

// One code plus 254 more gives 255 stops, one over the limit of 254.
std::string tooMany() {
  std::string text = "000000";
  for (int i = 0; i < 254; ++i) {
    text += " 000000";
  }
  return text;
}

// Two spaces leave an empty part between them, which the message quotes as ''.
const DamageCase kDamageCases[] = {
    {"BadCode", "00FF00 GGGGGG@5",
     "Gespeicherte Farbstopps 'Stops': 'GGGGGG@5' ist kein Farbstopp (CODE oder CODE@POSITION)"},
    {"BadPosition", "00FF00@150",
     "Gespeicherte Farbstopps 'Stops': '00FF00@150' ist kein Farbstopp (CODE oder CODE@POSITION)"},
    {"TwoSpaces", "00FF00  FFFF00",
     "Gespeicherte Farbstopps 'Stops': '' ist kein Farbstopp (CODE oder CODE@POSITION)"},
    {"EmptyPosition", "00FF00@",
     "Gespeicherte Farbstopps 'Stops': '00FF00@' ist kein Farbstopp (CODE oder CODE@POSITION)"},
    {"OneTooMany", tooMany(), "Gespeicherte Farbstopps 'Stops': mehr als 254 Farbstopps"},
};

INSTANTIATE_TEST_SUITE_P(Texts, StoredStopsDamageTest, ::testing::ValuesIn(kDamageCases),
                         test::CaseName());

}  // namespace
}  // namespace tintaro::stop_entries_test
