/*
 * Checks two text builders: selectScriptIndices, which picks which of the table indices 0 to 255
 * go into a script, and buildScriptLines, which turns a gradient table and ScriptOptions into the
 * lines of a JavaScript colour array, optionally followed by a timer function that steps a
 * property through it. Every expected line is matched character for character, including the
 * counting comment, the quoting and the spacing.
 */
#include "output/script_text.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/errors.h"

namespace tintaro {
namespace {

// head may list only the first entries; an empty head leaves just the count and the two ends 0 and
// 255 to check.
struct SelectionCase {
  const char* name;
  int steps;
  std::size_t count;
  std::vector<int> head;  // the first indices taken
};

class ScriptSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(ScriptSelectionTest, TakesTheNearestIndices) {
  const auto& c = GetParam();
  const std::vector<int> taken = selectScriptIndices(c.steps);
  // ASSERT rather than EXPECT, so a wrong count ends the case before front(), back() and the
  // indexed reads below.
  ASSERT_EQ(taken.size(), c.count);
  EXPECT_EQ(taken.front(), 0);
  EXPECT_EQ(taken.back(), 255);
  for (std::size_t k = 0; k < c.head.size(); ++k) {
    EXPECT_EQ(taken[k], c.head[k]) << "entry " << k;
  }
}

// In Default25 and Three the entries are i × 255 / (steps − 1) rounded half up: 25 steps give
// 10.625 apart, so entry 1 is 11, entry 3 (31.875) is 32 and entry 4 (42.5) is 43; three steps put
// 127.5 at 128. The other cases pin the count and first entries that come back above 171 steps, at
// exactly two, and at zero or the lowest int.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptSelectionTest,
    ::testing::Values(
        SelectionCase{
            "Default25", 25, 25, {0,   11,  21,  32,  43,  53,  64,  75,  85,  96,  107, 117, 128,
                                  139, 149, 160, 171, 181, 192, 203, 213, 224, 235, 245, 255}},
        SelectionCase{"Three", 3, 3, {0, 128, 255}}, SelectionCase{"Max171", 171, 171, {}},
        SelectionCase{"From172OneLess", 172, 171, {}}, SelectionCase{"All256", 256, 255, {}},
        SelectionCase{"UnconfirmedTwo", 2, 2, {0, 255}},
        SelectionCase{"Unconfirmed300", 300, 5, {0, 1, 2, 3, 255}},
        SelectionCase{"UnconfirmedZero", 0, 2, {0, 255}},
        SelectionCase{"UnconfirmedNegative", -2147483647 - 1, 2, {0, 255}}),
    test::CaseName());

// The one missing index, 128, is why CommentCountsTheRealEntries below expects 255 entries and no
// 808080.
TEST(ScriptSelectionTest, StepCount256SkipsIndex128) {
  const std::vector<int> taken = selectScriptIndices(256);
  for (int j = 0; j < 256; ++j) {
    const bool present = std::find(taken.begin(), taken.end(), j) != taken.end();
    EXPECT_EQ(present, j != 128) << "index " << j;
  }
}

// A single step is not an empty or one-entry result but throws ZeroDivideError with exactly this
// message text.
TEST(ScriptSelectionTest, StepCountOneIsAZeroDivision) {
  try {
    selectScriptIndices(1);
    FAIL() << "no error";
  } catch (const ZeroDivideError& error) {
    EXPECT_STREQ(error.what(), "Gleitkommadivision durch Null");
  }
}

// The braces fill ScriptOptions in member order: name, steps, withFunction, property, interval.
// The defaults name the array Colors, set document.bgColor, and give setTimeout a delay of 1 ms.
ScriptOptions options(int steps, bool withFunction, std::string name = "Colors",
                      std::string property = "document.bgColor", int interval = 1) {
  return {std::move(name), steps, withFunction, std::move(property), interval};
}

TEST(ScriptLinesTest, ThreeStepsWithFunction) {
  // With three steps the middle entry is index 128: red falls to 255 − 128 = 127 (7F) and blue
  // rises to 128 (80), giving 7F0080.
  const auto lines = buildScriptLines(buildGradientTable("FF0000", "0000FF"), options(3, true));
  const std::vector<std::string> expected = {
      "// 3-Farbwerte (Berechnet mit Tintaro)",
      "var Colors = new Array(\"FF0000\",\"7F0080\",\"0000FF\");",
      "// Funktion zur Aenderung der Farbe von \"document.bgColor\" (erstellt mit Tintaro)",
      "var IdxColors=0;",
      "function SetColors()",
      "{",
      "window.setTimeout(\"document.bgColor=Colors[IdxColors];IdxColors++;if(IdxColors<Colors."
      "length){SetColors();}\",1);",
      "}",
      "SetColors();"};
  EXPECT_EQ(lines, expected);
}

TEST(ScriptLinesTest, DefaultStepsWithoutFunction) {
  // Without the function only two lines come back, the counting comment and the array.
  const auto lines = buildScriptLines(buildGradientTable("FF0000", "0000FF"), options(25, false));
  const std::vector<std::string> expected = {
      "// 25-Farbwerte (Berechnet mit Tintaro)",
      "var Colors = new Array(\"FF0000\",\"F4000B\",\"EA0015\",\"DF0020\",\"D4002B\",\"CA0035\","
      "\"BF0040\",\"B4004B\",\"AA0055\",\"9F0060\",\"94006B\",\"8A0075\",\"7F0080\",\"74008B\","
      "\"6A0095\",\"5F00A0\",\"5400AB\",\"4A00B5\",\"3F00C0\",\"3400CB\",\"2A00D5\",\"1F00E0\","
      "\"1400EB\",\"0A00F5\",\"0000FF\");"};
  EXPECT_EQ(lines, expected);
}

TEST(ScriptLinesTest, CommentCountsTheRealEntries) {
  // On a black-to-white table index 128 is 808080, so its absence shows the 256-step selection
  // really left 128 out, matching the count of 255 in the comment.
  const auto lines = buildScriptLines(buildGradientTable("000000", "FFFFFF"), options(256, false));
  EXPECT_EQ(lines[0], "// 255-Farbwerte (Berechnet mit Tintaro)");
  EXPECT_EQ(lines[1].find("\"808080\""), std::string::npos);
}

TEST(ScriptLinesTest, EndEntriesKeepTheCodesAsTyped) {
  // The ends are copied as the caller typed them, lower case and three digits included, while the
  // middle entry is computed and written as six upper-case digits.
  const auto lines = buildScriptLines(buildGradientTable("ff00aa", "FFF"), options(3, false));
  EXPECT_EQ(lines[1], "var Colors = new Array(\"ff00aa\",\"FF0855\",\"FFF\");");
}

// Texts are inserted without escaping or trimming; the interval is a plain decimal.
TEST(ScriptLinesTest, InsertsTextsUnchanged) {
  // An empty name empties every name built from it (the array, Idx, Set), the quote and the umlaut
  // in the property pass through unescaped, and 250 appears as written as the timer delay.
  const auto lines =
      buildScriptLines(buildGradientTable("000000", "000000"), options(3, true, "", "a\"b ä", 250));
  EXPECT_EQ(lines[1].substr(0, 18), "var  = new Array(\"");
  EXPECT_EQ(lines[2], "// Funktion zur Aenderung der Farbe von \"a\"b ä\" (erstellt mit Tintaro)");
  EXPECT_EQ(lines[3], "var Idx=0;");
  EXPECT_EQ(lines[4], "function Set()");
  EXPECT_EQ(lines[6], "window.setTimeout(\"a\"b ä=[Idx];Idx++;if(Idx<.length){Set();}\",250);");
  EXPECT_EQ(lines[8], "Set();");
}

}  // namespace
}  // namespace tintaro
