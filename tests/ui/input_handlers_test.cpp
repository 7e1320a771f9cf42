/*
 * Sets the calculator form's edits, spin edits, tick box and radio buttons as a user would, and
 * checks the handlers that fire. A colour code recolours its swatch panel and enables Start. The
 * other inputs only enable Start, the tick box switches the function options on and off, and the
 * orientation buttons exchange width and height. A conversion failure leaves setText as an
 * exception while the form is unshown, and becomes a message report once show() has been called.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/base/errors.h"
#include "support/case_name.h"
#include "support/form_fixture.h"
#include "ui/unit1.h"

namespace tintaro {
namespace {

using ::testing::IsEmpty;

struct SwatchCase {
  const char* name;
  // These are pointers to members of TCalc, applied to the fixture's form by the accessors below,
  // so one test body covers both the start pair and the end pair.
  TextEdit TCalc::*edit;
  Panel TCalc::*panel;
  Panel TCalc::*otherPanel;
};

class SwatchTest : public ::testing::TestWithParam<SwatchCase> {
 protected:
  TextEdit& edit() { return f.calc.*GetParam().edit; }
  Panel& panel() { return f.calc.*GetParam().panel; }
  Panel& otherPanel() { return f.calc.*GetParam().otherPanel; }

  test::FormFixture f;
};

TEST_P(SwatchTest, CodeEnablesStartAndColoursSwatch) {
  struct {
    const char* code;
    TColor color;
  } const codes[] = {
      {"FF0000", 0x0000FF}, {"abc", 0xBC0A00}, {"00ff80", 0x80FF00}, {"000000", 0x000000}};
  for (const auto& code : codes) {
    // Start is disabled again before each write, so every code has to enable it by itself.
    f.calc.BitBtn1.setEnabled(false);
    edit().setText(code.code);
    EXPECT_TRUE(f.calc.BitBtn1.enabled()) << code.code;
    EXPECT_EQ(panel().color(), code.color) << code.code;
  }
  // The other swatch keeps the black of a fresh form.
  EXPECT_EQ(otherPanel().color(), clBlack);
  EXPECT_THAT(f.messages.reports, IsEmpty());
}

TEST_P(SwatchTest, NonHexCodeGoesToWriterBeforeShowAndKeepsSwatch) {
  edit().setText("FF0000");
  f.calc.BitBtn1.setEnabled(false);
  try {
    // The message shows the code's three pairs in reverse order behind $00: 12, x4, 56 becomes
    // 0056x412.
    edit().setText("12x456");
    FAIL() << "the conversion error did not reach the writer";
  } catch (const ConvertError& error) {
    EXPECT_STREQ(error.what(), "'$0056x412' ist kein gültiger Integerwert");
  }
  // Start is enabled and the text is kept even though conversion failed. The swatch keeps the
  // colour of the last good code.
  EXPECT_EQ(edit().text(), "12x456");
  EXPECT_TRUE(f.calc.BitBtn1.enabled());
  EXPECT_EQ(panel().color(), 0x0000FFu);
  EXPECT_THAT(f.messages.reports, IsEmpty());
}

TEST_P(SwatchTest, NonHexCodeIsReportedAfterShowAndKeepsSwatch) {
  edit().setText("FF0000");
  f.calc.BitBtn1.setEnabled(false);
  // After show(), the same failure no longer throws. It is reported under the form's caption, with
  // a full stop added.
  f.calc.show();
  EXPECT_NO_THROW(edit().setText("12x456"));
  EXPECT_EQ(edit().text(), "12x456");
  EXPECT_TRUE(f.calc.BitBtn1.enabled());
  EXPECT_EQ(panel().color(), 0x0000FFu);
  ASSERT_EQ(f.messages.reports.size(), 1u);
  EXPECT_EQ(f.messages.reports[0].caption, "Tintaro - Farbverlaufsrechner");
  EXPECT_EQ(f.messages.reports[0].text, "'$0056x412' ist kein gültiger Integerwert.");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwatchTest,
    ::testing::Values(SwatchCase{"Start", &TCalc::Edit1, &TCalc::Panel1, &TCalc::Panel2},
                      SwatchCase{"End", &TCalc::Edit2, &TCalc::Panel2, &TCalc::Panel1}),
    test::CaseName());

struct EnableCase {
  const char* name;
  std::function<void(TCalc&)> write;
};

class EnableStartTest : public ::testing::TestWithParam<EnableCase> {};

// These inputs enable Start but leave the swatches, the group caption and the function controls as
// a fresh form has them.
TEST_P(EnableStartTest, ChangeOnlyEnablesStart) {
  test::FormFixture f;
  f.calc.BitBtn1.setEnabled(false);
  GetParam().write(f.calc);
  EXPECT_TRUE(f.calc.BitBtn1.enabled());
  EXPECT_EQ(f.calc.Panel1.color(), clBlack);
  EXPECT_EQ(f.calc.Panel2.color(), clBlack);
  EXPECT_EQ(f.calc.GroupBox5.caption(), "JavaScript (Array)");
  EXPECT_FALSE(f.calc.Edit4.enabled());
  EXPECT_FALSE(f.calc.SpinEdit4.enabled());
  EXPECT_FALSE(f.calc.BitBtn2.enabled());
  EXPECT_FALSE(f.calc.BitBtn3.enabled());
  EXPECT_THAT(f.messages.reports, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnableStartTest,
    ::testing::Values(EnableCase{"ArrayName", [](TCalc& c) { c.Edit3.setText("Farben"); }},
                      EnableCase{"Steps", [](TCalc& c) { c.SpinEdit1.setValue(30); }},
                      EnableCase{"StepsNonNumber", [](TCalc& c) { c.SpinEdit1.setText("abc"); }},
                      EnableCase{"Target", [](TCalc& c) { c.Edit4.setText("x.style.color"); }},
                      EnableCase{"Interval", [](TCalc& c) { c.SpinEdit4.setValue(50); }}),
    test::CaseName());

// These are the values a fresh form already holds, so no change handler fires and Start stays
// disabled.
TEST(SameValueWriteTest, WritingSameTextLeavesStartDisabled) {
  test::FormFixture f;
  f.calc.BitBtn1.setEnabled(false);
  f.calc.Edit3.setText("Colors");
  f.calc.SpinEdit1.setValue(25);
  f.calc.Edit1.setText("000000");
  EXPECT_FALSE(f.calc.BitBtn1.enabled());
}

TEST(CheckBox1ClickTest, SwitchesFunctionOptionsOnAndOff) {
  test::FormFixture f;
  f.calc.BitBtn1.setEnabled(false);
  // Ticking and unticking both enable Start. The target and interval controls switch between
  // enabled on clWindow and disabled on clBtnFace, and the group caption follows.
  f.calc.CheckBox1.setChecked(true);
  EXPECT_TRUE(f.calc.BitBtn1.enabled());
  EXPECT_EQ(f.calc.GroupBox5.caption(), "JavaScript (Array + Farbänderungsfunktion)");
  EXPECT_TRUE(f.calc.Edit4.enabled());
  EXPECT_EQ(f.calc.Edit4.color(), clWindow);
  EXPECT_TRUE(f.calc.SpinEdit4.enabled());
  EXPECT_EQ(f.calc.SpinEdit4.color(), clWindow);

  f.calc.BitBtn1.setEnabled(false);
  f.calc.CheckBox1.setChecked(false);
  EXPECT_TRUE(f.calc.BitBtn1.enabled());
  EXPECT_EQ(f.calc.GroupBox5.caption(), "JavaScript (Array)");
  EXPECT_FALSE(f.calc.Edit4.enabled());
  EXPECT_EQ(f.calc.Edit4.color(), clBtnFace);
  EXPECT_FALSE(f.calc.SpinEdit4.enabled());
  EXPECT_EQ(f.calc.SpinEdit4.color(), clBtnFace);
}

struct OrientationCase {
  const char* name;
  const char* width;
  const char* height;
  const char* verticalWidth;
  const char* verticalHeight;
  const char* backWidth;
  const char* backHeight;
};

class OrientationTest : public ::testing::TestWithParam<OrientationCase> {};

// Each real change of orientation exchanges width and height once, clamped into their ranges
// (width 3..9999, height 1..9999).
TEST_P(OrientationTest, SwitchingExchangesWidthAndHeight) {
  const auto& c = GetParam();
  test::FormFixture f;
  // The values are set as text, so out-of-range and non-numeric entries reach the handler
  // unchanged.
  f.calc.SpinEdit2.setText(c.width);
  f.calc.SpinEdit3.setText(c.height);
  f.calc.BitBtn1.setEnabled(false);

  // In the CreationSize case, width 220 and height 1 become width 3 (1 is below the width minimum)
  // and height 220. Switching back gives width 220 and height 3, so the original 1 is not
  // restored.
  f.calc.RadioButton2.check();
  EXPECT_EQ(f.calc.SpinEdit2.text(), c.verticalWidth);
  EXPECT_EQ(f.calc.SpinEdit3.text(), c.verticalHeight);
  EXPECT_EQ(f.calc.OrientationFlag, Orientation::Vertical);
  EXPECT_FALSE(f.calc.RadioButton1.checked());

  f.calc.RadioButton1.check();
  EXPECT_EQ(f.calc.SpinEdit2.text(), c.backWidth);
  EXPECT_EQ(f.calc.SpinEdit3.text(), c.backHeight);
  EXPECT_EQ(f.calc.OrientationFlag, Orientation::Horizontal);
  EXPECT_FALSE(f.calc.RadioButton2.checked());

  // Switching orientation does not enable Start.
  EXPECT_FALSE(f.calc.BitBtn1.enabled());
  EXPECT_THAT(f.messages.reports, IsEmpty());
}

// A width that is not a number reads as the width minimum, 3, before it moves to the height. 12000
// is clamped to 9999 when it moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrientationTest,
    ::testing::Values(
        OrientationCase{"CreationSize", "220", "1", "3", "220", "220", "3"},
        OrientationCase{"BothInRange", "100", "50", "50", "100", "100", "50"},
        OrientationCase{"Extremes", "9999", "3", "3", "9999", "9999", "3"},
        OrientationCase{"OutOfRangeWidthClamped", "12000", "5", "5", "9999", "9999", "5"},
        OrientationCase{"NonNumberReadsAsMinimum", "abc", "40", "40", "3", "3", "40"}),
    test::CaseName());

TEST(OrientationRepeatTest, CheckingCheckedButtonChangesNothing) {
  test::FormFixture f;
  // RadioButton1 is already checked on a fresh form, so this call swaps nothing. In the same way,
  // the second check of RadioButton2 changes nothing after the first one has swapped.
  f.calc.RadioButton1.check();
  EXPECT_EQ(f.calc.SpinEdit2.text(), "220");
  EXPECT_EQ(f.calc.SpinEdit3.text(), "1");
  EXPECT_EQ(f.calc.OrientationFlag, Orientation::Horizontal);

  f.calc.RadioButton2.check();
  f.calc.RadioButton2.check();
  EXPECT_EQ(f.calc.SpinEdit2.text(), "3");
  EXPECT_EQ(f.calc.SpinEdit3.text(), "220");
  EXPECT_EQ(f.calc.OrientationFlag, Orientation::Vertical);
}

}  // namespace
}  // namespace tintaro
