/*
 * Checks the state a freshly built TCalc window has before it is ever shown. It covers the text,
 * limits, colours and enabled flags of its edits, spin edits, buttons, memo, images, dialogs and
 * timer, plus its three state fields. Each test builds its own test::FormFixture, so no state
 * carries over between tests. The parameterised suites pick one member of TCalc through a
 * pointer-to-member and compare it with the row's expected values.
 */
#include "ui/unit1.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/case_name.h"
#include "support/form_fixture.h"

namespace tintaro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(TCalcCreationTest, ColourCodeAndNameEdits) {
  test::FormFixture f;
  // Both colour codes start as six zeros, matching the black swatches below, and maxLength 6 caps
  // each code at six characters.
  EXPECT_EQ(f.calc.Edit1.text(), "000000");
  EXPECT_EQ(f.calc.Edit1.maxLength(), 6);
  EXPECT_EQ(f.calc.Edit2.text(), "000000");
  EXPECT_EQ(f.calc.Edit2.maxLength(), 6);
  EXPECT_EQ(f.calc.Edit3.text(), "Colors");
  EXPECT_TRUE(f.calc.Edit3.enabled());
  EXPECT_EQ(f.calc.Panel1.color(), clBlack);
  EXPECT_EQ(f.calc.Panel2.color(), clBlack);
}

TEST(TCalcCreationTest, FunctionOptionsStartSwitchedOff) {
  test::FormFixture f;
  EXPECT_FALSE(f.calc.CheckBox1.checked());
  // The property edit and the interval spin edit are disabled and greyed with clBtnFace until
  // CheckBox1 is checked; the window-keys tests depend on this when they build the tab cycle.
  EXPECT_EQ(f.calc.Edit4.text(), "document.bgColor");
  EXPECT_FALSE(f.calc.Edit4.enabled());
  EXPECT_EQ(f.calc.Edit4.color(), clBtnFace);
  EXPECT_FALSE(f.calc.SpinEdit4.enabled());
  EXPECT_EQ(f.calc.SpinEdit4.color(), clBtnFace);
  EXPECT_EQ(f.calc.GroupBox5.caption(), "JavaScript (Array)");
}

struct SpinCase {
  const char* name;
  // Pointer-to-member selecting which SpinEdit of the fixture's TCalc a row checks; text is the
  // expected start value as a string because the test compares text(), not a number.
  SpinEdit TCalc::*edit;
  std::int32_t minValue;
  std::int32_t maxValue;
  const char* text;
};

class TCalcSpinEditTest : public ::testing::TestWithParam<SpinCase> {};

TEST_P(TCalcSpinEditTest, HasRangeAndValue) {
  const auto& c = GetParam();
  test::FormFixture f;
  const SpinEdit& edit = f.calc.*c.edit;
  EXPECT_EQ(edit.minValue(), c.minValue);
  EXPECT_EQ(edit.maxValue(), c.maxValue);
  EXPECT_EQ(edit.text(), c.text);
}

// Width starts at 220 and height at 1; the window-keys tests show these two values changing places
// when the orientation switches.
INSTANTIATE_TEST_SUITE_P(Cases, TCalcSpinEditTest,
                         ::testing::Values(SpinCase{"Steps", &TCalc::SpinEdit1, 3, 256, "25"},
                                           SpinCase{"Interval", &TCalc::SpinEdit4, 1, 99999, "1"},
                                           SpinCase{"Width", &TCalc::SpinEdit2, 3, 9999, "220"},
                                           SpinCase{"Height", &TCalc::SpinEdit3, 1, 9999, "1"}),
                         test::CaseName());

TEST(TCalcCreationTest, HorizontalOrientationChosen) {
  test::FormFixture f;
  EXPECT_TRUE(f.calc.RadioButton1.checked());
  EXPECT_FALSE(f.calc.RadioButton2.checked());
  // Besides the radio buttons, the three state fields start on the horizontal layout, with no
  // pending batch job and Edit1 as the target of a colour pick.
  EXPECT_EQ(f.calc.OrientationFlag, Orientation::Horizontal);
  EXPECT_EQ(f.calc.BatchMode, BatchJob::None);
  EXPECT_EQ(f.calc.PickTarget, PickedEdit::Edit1);
}

struct DialogCase {
  const char* name;
  SaveDialog TCalc::*dialog;
  const char* filter;
};

class TCalcDialogTest : public ::testing::TestWithParam<DialogCase> {};

TEST_P(TCalcDialogTest, StartsWithoutNameOnFirstFilter) {
  test::FormFixture f;
  const SaveDialog& dialog = f.calc.*GetParam().dialog;
  EXPECT_EQ(dialog.fileName(), "");
  // filterIndex is 1-based, so 1 selects the first entry of the filter string: the script filter
  // for SaveDialog1 and JPEG for SavePictureDialog1.
  EXPECT_EQ(dialog.filterIndex(), 1);
  EXPECT_EQ(dialog.filter(), GetParam().filter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TCalcDialogTest,
    ::testing::Values(DialogCase{"Script", &TCalc::SaveDialog1, "JavaScript-Dateien (*.js)|*.js"},
                      DialogCase{"Picture", &TCalc::SavePictureDialog1,
                                 "JPEG-Grafikdatei (*.jpg)|*.jpg;*.jpeg|Bitmap (*.bmp)|*.bmp|"
                                 "PNG-Grafik (*.png)|*.png"}),
    test::CaseName());

TEST(TCalcCreationTest, MemoShowsPlaceholderReadOnly) {
  test::FormFixture f;
  // The memo keeps its design-time placeholder line until a run replaces it, and it stays
  // disabled, read-only and without scroll bars until then.
  EXPECT_THAT(f.calc.Memo1.lines(), ElementsAre("Memo1"));
  EXPECT_FALSE(f.calc.Memo1.enabled());
  EXPECT_TRUE(f.calc.Memo1.readOnly());
  EXPECT_EQ(f.calc.Memo1.color(), clBtnFace);
  EXPECT_FALSE(f.calc.Memo1.scrollBars());
}

TEST(TCalcCreationTest, OnlyStartButtonEnabled) {
  test::FormFixture f;
  EXPECT_TRUE(f.calc.BitBtn1.enabled());
  // The ampersand marks S as the accelerator, which the window-keys tests press as Alt+S.
  EXPECT_EQ(f.calc.BitBtn1.caption(), "&Start");
  EXPECT_FALSE(f.calc.BitBtn2.enabled());
  EXPECT_FALSE(f.calc.BitBtn3.enabled());
}

struct ImageCase {
  const char* name;
  ImageControl TCalc::*image;
  int width;
  int height;
  bool visible;
};

class TCalcImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(TCalcImageTest, HasSizeVisibilityAndNoPicture) {
  const auto& c = GetParam();
  test::FormFixture f;
  const ImageControl& image = f.calc.*c.image;
  EXPECT_EQ(image.width(), c.width);
  EXPECT_EQ(image.height(), c.height);
  EXPECT_EQ(image.visible(), c.visible);
  EXPECT_FALSE(image.hasPicture());
  EXPECT_EQ(image.picture(), nullptr);
}

// Image4 is the only image sized 25 by 256, the other three are 256 by 25, and only Image1 is
// visible at creation.
INSTANTIATE_TEST_SUITE_P(Cases, TCalcImageTest,
                         ::testing::Values(ImageCase{"Image1", &TCalc::Image1, 256, 25, true},
                                           ImageCase{"Image4", &TCalc::Image4, 25, 256, false},
                                           ImageCase{"Image2", &TCalc::Image2, 256, 25, false},
                                           ImageCase{"Image3", &TCalc::Image3, 256, 25, false}),
                         test::CaseName());

TEST(TCalcCreationTest, TimerIdleAndNothingReportedOrShown) {
  test::FormFixture f;
  // The timer has an interval of 100 but stays off; everShown is false because this fixture never
  // calls show(), and construction raises no report, error box or question.
  EXPECT_EQ(f.calc.Timer1.interval(), 100);
  EXPECT_FALSE(f.calc.Timer1.enabled());
  EXPECT_FALSE(f.calc.everShown());
  EXPECT_THAT(f.messages.reports, IsEmpty());
  EXPECT_THAT(f.messages.errorBoxes, IsEmpty());
  EXPECT_THAT(f.messages.questions, IsEmpty());
}

}  // namespace
}  // namespace tintaro
