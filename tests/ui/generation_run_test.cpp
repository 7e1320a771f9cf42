/*
 * Presses the calculator form's Start button directly and checks what a generation run leaves
 * behind: the JavaScript lines in the output memo, both preview strips, and the enabled state of
 * Start and the two Save buttons. The failure cases run once on a fresh form and once after a
 * complete run. An error thrown partway ends the run without undoing what earlier steps already
 * changed. No fixture here calls show(), so conversion errors leave the handlers as exceptions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "support/case_name.h"
#include "support/form_fixture.h"

namespace tintaro {
namespace {

class GenerationRunTest : public ::testing::Test {
 protected:
  test::FormFixture form;
  TCalc& calc = form.calc;
};

TEST_F(GenerationRunTest, DefaultRunFillsTheOutputAreaAndReadiesSaving) {
  // The memo is cleared first, so the two lines counted below can only come from this run.
  calc.Memo1.clear();
  calc.BitBtn1Click();
  ASSERT_EQ(calc.Memo1.lines().size(), 2u);
  EXPECT_EQ(calc.Memo1.lines()[0], "// 25-Farbwerte (Berechnet mit Tintaro)");
  // The fresh form holds 25 steps of black under the array name Colors, so the expected line lists
  // "000000" 25 times, separated by commas.
  std::string array = "var Colors = new Array(";
  for (int k = 0; k < 25; ++k) {
    array += std::string(k ? "," : "") + "\"000000\"";
  }
  EXPECT_EQ(calc.Memo1.lines()[1], array + ");");
  // One point inside each strip: Image1 runs horizontally and Image4 runs vertically.
  EXPECT_EQ(calc.Image1.picture()->pixel(100, 10), clBlack);
  EXPECT_EQ(calc.Image4.picture()->pixel(10, 100), clBlack);
  EXPECT_TRUE(calc.BitBtn2.enabled());
  EXPECT_TRUE(calc.BitBtn3.enabled());
  EXPECT_FALSE(calc.BitBtn1.enabled());
  EXPECT_TRUE(calc.Memo1.enabled());
  EXPECT_FALSE(calc.Memo1.readOnly());
  EXPECT_TRUE(calc.Memo1.scrollBars());
  EXPECT_EQ(calc.Memo1.color(), clWindow);
  EXPECT_EQ(calc.Memo1.selStart(), 0);
  EXPECT_EQ(calc.Memo1.selLength(), 0);
}

TEST_F(GenerationRunTest, FunctionInputsAreReadOnlyWhenTicked) {
  // While the tick box is clear, the target name adds no lines.
  calc.Edit4.setText("x.y");
  calc.BitBtn1Click();
  EXPECT_EQ(calc.Memo1.lines().size(), 2u);
  // With the box ticked, the same run writes nine lines. The timeout line carries the target x.y
  // and the 250 from SpinEdit4.
  calc.CheckBox1.setChecked(true);
  calc.SpinEdit4.setValue(250);
  calc.BitBtn1Click();
  ASSERT_EQ(calc.Memo1.lines().size(), 9u);
  EXPECT_EQ(calc.Memo1.lines()[6],
            "window.setTimeout(\"x.y=Colors[IdxColors];IdxColors++;if(IdxColors<Colors.length){"
            "SetColors();}\",250);");
}

struct FailureCase {
  const char* name;
  const char* first;
  const char* second;
  const char* steps;
  const char* message;
  const char* column0;  // what the preview starts with afterwards, following an earlier run
};

class GenerationRunFailureTest : public ::testing::TestWithParam<FailureCase> {};

// A failing step ends the run: the output area stays empty and Start stays enabled, while the
// Save buttons keep the state from before the run.
TEST_P(GenerationRunFailureTest, StopsWithWhatEarlierStepsDid) {
  const auto& c = GetParam();
  // Each pass uses a new fixture. A fresh form has Save disabled and a read-only memo, while a
  // complete run leaves Save enabled and the memo editable.
  for (const bool afterCompleteRun : {false, true}) {
    test::FormFixture form;
    TCalc& calc = form.calc;
    if (afterCompleteRun) {
      calc.Edit1.setText("FF0000");
      calc.Edit2.setText("0000FF");
      calc.BitBtn1Click();
    }
    // The swatch handlers reject the bad codes; the texts stay in the edits all the same.
    try {
      calc.Edit1.setText(c.first);
    } catch (const ConvertError&) {
    }
    try {
      calc.Edit2.setText(c.second);
    } catch (const ConvertError&) {
    }
    calc.SpinEdit1.setText(c.steps);
    try {
      calc.BitBtn1Click();
      FAIL() << "no error";
    } catch (const PlatformError& error) {
      // The thrown text has no full stop; a report built from it adds one.
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_TRUE(calc.Memo1.lines().empty());
    EXPECT_TRUE(calc.BitBtn1.enabled());
    EXPECT_EQ(calc.BitBtn2.enabled(), afterCompleteRun);
    EXPECT_EQ(calc.BitBtn3.enabled(), afterCompleteRun);
    EXPECT_EQ(calc.Memo1.readOnly(), !afterCompleteRun);
    if (afterCompleteRun) {
      // Column 0 shows whether the failed run got as far as drawing. With a bad first code it
      // still holds the earlier FF0000. With a bad second code or a single step it already shows
      // the new first code, 00FF00.
      EXPECT_EQ(calc.Image1.picture()->pixel(0, 0), html2Color(c.column0));
    }
  }
}

// A step count of one fails with a division by zero, and only after the strip has started to be
// drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenerationRunFailureTest,
    ::testing::Values(FailureCase{"BadFirstCode", "GG0000", "0000FF", "25",
                                  "'$000000GG' ist kein gültiger Integerwert", "FF0000"},
                      FailureCase{"BadSecondCode", "00FF00", "GG0000", "25",
                                  "'$000000GG' ist kein gültiger Integerwert", "00FF00"},
                      FailureCase{"StepCountOne", "00FF00", "0000FF", "1",
                                  "Gleitkommadivision durch Null", "00FF00"}),
    test::CaseName());

}  // namespace
}  // namespace tintaro
