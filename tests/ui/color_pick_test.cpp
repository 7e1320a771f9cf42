/*
 * Tests the colour pick on the main window. A double-click on an edit or a click on its panel
 * opens the colour dialog with the edit's colour, and the chosen colour reaches the edit only when
 * Timer1 ticks afterwards. The parameterised test runs four cases for each of four triggers, using
 * member pointers to reach the right edit, its partner and its panel. The edge tests cover a code
 * that does not convert, what the dialog's close handler sees, a second tick, and a second pick
 * opened before the tick.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/form_fixture.h"
#include "ui/unit1.h"

namespace tintaro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// How the pick is started, for which edit.
struct Trigger {
  const char* name;
  std::function<void(TCalc&)> open;
  // Member pointers let one test body work on either edit; otherEdit must stay untouched by the
  // pick.
  TextEdit TCalc::*edit;
  TextEdit TCalc::*otherEdit;
  Panel TCalc::*panel;
  PickedEdit pickTarget;
};

const Trigger kEdit1DoubleClick{"Edit1DoubleClick", [](TCalc& c) { c.Edit1.userDblClick(); },
                                &TCalc::Edit1,      &TCalc::Edit2,
                                &TCalc::Panel1,     PickedEdit::Edit1};
const Trigger kPanel1Click{"Panel1Click",  [](TCalc& c) { c.Panel1.click(); },
                           &TCalc::Edit1,  &TCalc::Edit2,
                           &TCalc::Panel1, PickedEdit::Edit1};
const Trigger kEdit2DoubleClick{"Edit2DoubleClick", [](TCalc& c) { c.Edit2.userDblClick(); },
                                &TCalc::Edit2,      &TCalc::Edit1,
                                &TCalc::Panel2,     PickedEdit::Edit2};
const Trigger kPanel2Click{"Panel2Click",  [](TCalc& c) { c.Panel2.click(); },
                           &TCalc::Edit2,  &TCalc::Edit1,
                           &TCalc::Panel2, PickedEdit::Edit2};

struct PickCase {
  std::string name;
  Trigger trigger;
  const char* code;
  std::optional<TColor> answer;  // nothing: Cancel
  // The colour handed to the dialog: the edit's code with its bytes reversed, so 000ABC is offered
  // as 0xBC0A00.
  TColor offered;
  // Edit text after the tick, as six upper-case hexadecimal digits.
  const char* result;
  // Expected state of BitBtn1 after the tick; in the cases below it is true exactly when the
  // written text differs from the code.
  bool startEnabled;  // Start was disabled before the pick
};

class ColorPickTest : public ::testing::TestWithParam<PickCase> {};

// The window is on screen; the dialog offers the edit's colour, and only the tick writes the
// pick back.
TEST_P(ColorPickTest, TickWritesTheCanonicalCodeBack) {
  const PickCase& c = GetParam();
  test::FormFixture f;
  TextEdit& edit = f.calc.*c.trigger.edit;
  TextEdit& other = f.calc.*c.trigger.otherEdit;
  edit.setText(c.code);
  other.setText("ABCDEF");
  // PickTarget starts on the other edit, so the check after opening shows that the trigger set it.
  f.calc.PickTarget =
      c.trigger.pickTarget == PickedEdit::Edit1 ? PickedEdit::Edit2 : PickedEdit::Edit1;
  f.calc.show();
  // Start is disabled first, so a write-back that enables it again is visible.
  f.calc.BitBtn1.setEnabled(false);
  // Queued answer for the dialog; nullopt acts as Cancel.
  f.dialogs.colorAnswers.push_back(c.answer);

  c.trigger.open(f.calc);
  EXPECT_THAT(f.dialogs.colorOpenings, ElementsAre(c.offered));
  EXPECT_EQ(f.calc.PickTarget, c.trigger.pickTarget);
  EXPECT_TRUE(f.calc.Timer1.enabled());
  // Nothing is written while the dialog's result waits for the tick.
  EXPECT_EQ(edit.text(), c.code);

  f.calc.Timer1.tick();
  EXPECT_FALSE(f.calc.Timer1.enabled());
  EXPECT_EQ(edit.text(), c.result);
  EXPECT_EQ(f.calc.BitBtn1.enabled(), c.startEnabled);
  EXPECT_EQ((f.calc.*c.trigger.panel).color(), f.calc.HTML2Color(c.result));
  EXPECT_EQ(other.text(), "ABCDEF");
  EXPECT_THAT(f.messages.reports, IsEmpty());
}

std::vector<PickCase> pickCases() {
  std::vector<PickCase> cases;
  for (const Trigger& t : {kEdit1DoubleClick, kPanel1Click, kEdit2DoubleClick, kPanel2Click}) {
    const std::string n = t.name;
    // abc is read as 000ABC; even Cancel writes this canonical form back, and the changed text
    // enables Start.
    cases.push_back({n + "ShortCodeCancelled", t, "abc", std::nullopt, 0xBC0A00, "000ABC", true});
    cases.push_back(
        {n + "CanonicalCancelled", t, "00FF00", std::nullopt, 0x00FF00, "00FF00", false});
    // Ok on the offered colour changes nothing, so Start stays disabled.
    cases.push_back({n + "OkOnTheSameColour", t, "0000FF", 0xFF0000, 0xFF0000, "0000FF", false});
    // 0x563412 has its bytes reversed into the code 123456.
    cases.push_back({n + "OkOnANewColour", t, "000000", 0x563412, 0x000000, "123456", true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorPickTest, ::testing::ValuesIn(pickCases()), test::CaseName());

TEST(ColorPickEdgeTest, CodeThatDoesNotConvertOpensNoDialog) {
  test::FormFixture f;
  f.calc.show();
  f.calc.Edit2.userSetText("12x456");
  // Cleared so that only what the panel click reports is counted.
  f.messages.reports.clear();
  f.calc.Panel2.click();
  EXPECT_THAT(f.dialogs.colorOpenings, IsEmpty());
  EXPECT_EQ(f.calc.PickTarget, PickedEdit::Edit2);
  EXPECT_FALSE(f.calc.Timer1.enabled());
  EXPECT_EQ(f.calc.Edit2.text(), "12x456");
  ASSERT_EQ(f.messages.reports.size(), 1u);
  EXPECT_EQ(f.messages.reports[0].text, "'$0056x412' ist kein gültiger Integerwert.");
}

TEST(ColorPickEdgeTest, CloseNotificationSeesTheColourFromBeforeEvenAfterOk) {
  test::FormFixture f;
  f.calc.Edit1.setText("00FF00");
  f.calc.show();
  std::vector<TColor> seen;
  const Handler close = f.calc.ColorDialog1.onClose;
  // The wrapper records the dialog's colour at the moment close runs, then calls the original
  // handler.
  f.calc.ColorDialog1.onClose = [&] {
    seen.push_back(f.calc.ColorDialog1.color());
    close();
  };
  f.dialogs.colorAnswers.push_back(0x0000FF);
  f.calc.Edit1.userDblClick();
  // At close the dialog still holds the offered colour although Ok chose 0x0000FF; the chosen
  // colour appears only afterwards.
  EXPECT_THAT(seen, ElementsAre(0x00FF00u));
  EXPECT_EQ(f.calc.ColorDialog1.color(), 0x0000FFu);
  f.calc.Timer1.tick();
  // 0x0000FF with its bytes reversed is FF0000.
  EXPECT_EQ(f.calc.Edit1.text(), "FF0000");
}

TEST(ColorPickEdgeTest, OneWriteBackPerClose) {
  test::FormFixture f;
  f.calc.show();
  f.dialogs.colorAnswers.push_back(0x0000FF);
  f.calc.Edit1.userDblClick();
  f.calc.Timer1.tick();
  EXPECT_EQ(f.calc.Edit1.text(), "FF0000");
  f.calc.Edit1.setText("ABCDEF");
  // A second tick with no pick pending leaves a text set in between alone.
  f.calc.Timer1.tick();
  EXPECT_EQ(f.calc.Edit1.text(), "ABCDEF");
}

// Opened again before the tick, the pending write-back is done first, so the earlier pick
// reaches its edit and the new dialog offers what the edit then holds.
TEST(ColorPickEdgeTest, PickOpenedAgainBeforeTheTickKeepsTheFirstPick) {
  test::FormFixture f;
  f.calc.show();
  f.dialogs.colorAnswers = {0x0000FF, 0xFF0000};
  f.calc.Edit1.userDblClick();
  f.calc.Edit2.userDblClick();
  EXPECT_EQ(f.calc.Edit1.text(), "FF0000");
  EXPECT_EQ(f.calc.Edit2.text(), "000000");
  f.calc.Timer1.tick();
  EXPECT_EQ(f.calc.Edit1.text(), "FF0000");
  EXPECT_EQ(f.calc.Edit2.text(), "0000FF");
  // Both openings offered 0x000000, because Edit2 still held its default when its dialog opened.
  EXPECT_THAT(f.dialogs.colorOpenings, ElementsAre(0x000000u, 0x000000u));
}

TEST(ColorPickEdgeTest, SameEditOpenedAgainBeforeTheTickOffersTheFirstPick) {
  test::FormFixture f;
  f.calc.show();
  f.dialogs.colorAnswers = {0x0000FF, std::nullopt};
  f.calc.Edit1.userDblClick();
  // Panel1 reopens Edit1's pick after the first answer has been written, so the dialog is offered
  // 0x0000FF; the second answer cancels.
  f.calc.Panel1.click();
  f.calc.Timer1.tick();
  EXPECT_EQ(f.calc.Edit1.text(), "FF0000");
  EXPECT_THAT(f.dialogs.colorOpenings, ElementsAre(0x000000u, 0x0000FFu));
}

}  // namespace
}  // namespace tintaro
