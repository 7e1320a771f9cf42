/*
 * Checks keyboard access to the TCalc window: which controls the Tab key visits in each state,
 * where the first show puts the focus, what each Alt accelerator focuses or triggers, and the F1
 * help key. tabCycle and performAccelerator are run against a window built by test::FormFixture.
 * Accelerator rows first apply a setup, show the window and move the focus to the Help button, so
 * a change of focus or a side effect can be told apart from the start state. The fixture records
 * help requests, and the tests compare them in order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/focus_order.h"
#include "support/case_name.h"
#include "support/form_fixture.h"
#include "ui/unit1.h"

namespace tintaro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> cycleNames(const TCalc& calc) {
  std::vector<std::string> names;
  // Only the names of the controls tabCycle yields are kept, so rows can list the expected cycle
  // as strings.
  for (const Control* control : tabCycle(calc)) {
    names.push_back(control->name());
  }
  return names;
}

// Both help requests target Tintaro.hlp and are owned by the window: the contents first with empty
// data, then the jump macro.
void expectHelpOpened(const test::FormFixture& f) {
  ASSERT_EQ(f.help.requests.size(), 2u);
  EXPECT_EQ(f.help.requests[0].command, HelpCommand::Contents);
  EXPECT_EQ(f.help.requests[0].data, "");
  EXPECT_EQ(f.help.requests[0].file, "Tintaro.hlp");
  EXPECT_EQ(f.help.requests[0].owner, &f.calc);
  EXPECT_EQ(f.help.requests[1].command, HelpCommand::Macro);
  EXPECT_EQ(f.help.requests[1].data, "JumpID(\"\",\"hlp_index\")");
  EXPECT_EQ(f.help.requests[1].file, "Tintaro.hlp");
  EXPECT_EQ(f.help.requests[1].owner, &f.calc);
}

struct CycleCase {
  const char* name;
  std::function<void(TCalc&)> setUp;
  std::vector<std::string> cycle;
};

class TabCycleTest : public ::testing::TestWithParam<CycleCase> {};

TEST_P(TabCycleTest, VisitsWhatCanTakeTheFocusNow) {
  test::FormFixture f;
  GetParam().setUp(f.calc);
  EXPECT_EQ(cycleNames(f.calc), GetParam().cycle);
}

// Disabled controls are left out (Edit4, SpinEdit4, Memo1, BitBtn2 and BitBtn3 at start), and of
// the two radio buttons only the checked one appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabCycleTest,
    ::testing::Values(
        CycleCase{"AtStart",
                  [](TCalc&) {},
                  {"Edit1", "BitBtn6", "Edit2", "BitBtn1", "Edit3", "SpinEdit1", "CheckBox1",
                   "RadioButton1", "SpinEdit2", "SpinEdit3", "BitBtn5", "BitBtn4"}},
        CycleCase{
            "FunctionOn",
            [](TCalc& c) { c.CheckBox1.setChecked(true); },
            {"Edit1", "BitBtn6", "Edit2", "BitBtn1", "Edit3", "SpinEdit1", "CheckBox1", "Edit4",
             "SpinEdit4", "RadioButton1", "SpinEdit2", "SpinEdit3", "BitBtn5", "BitBtn4"}},
        // The run disables Start and opens the output area and both Save buttons.
        CycleCase{
            "AfterRun",
            [](TCalc& c) { c.BitBtn1Click(); },
            {"Edit1", "BitBtn6", "Edit2", "Edit3", "SpinEdit1", "CheckBox1", "Memo1",
             "RadioButton1", "SpinEdit2", "SpinEdit3", "BitBtn2", "BitBtn3", "BitBtn5", "BitBtn4"}},
        CycleCase{"AfterRunWithFunctionOn",
                  [](TCalc& c) {
                    // With the switch on before the run, the cycle holds Edit4 and SpinEdit4 as
                    // well as the memo and save buttons the run enabled, but not Start.
                    c.CheckBox1.setChecked(true);
                    c.BitBtn1Click();
                  },
                  {"Edit1", "BitBtn6", "Edit2", "Edit3", "SpinEdit1", "CheckBox1", "Edit4",
                   "SpinEdit4", "Memo1", "RadioButton1", "SpinEdit2", "SpinEdit3", "BitBtn2",
                   "BitBtn3", "BitBtn5", "BitBtn4"}},
        CycleCase{"Vertical",
                  [](TCalc& c) { c.RadioButton2.check(); },
                  {"Edit1", "BitBtn6", "Edit2", "BitBtn1", "Edit3", "SpinEdit1", "CheckBox1",
                   "RadioButton2", "SpinEdit2", "SpinEdit3", "BitBtn5", "BitBtn4"}}),
    test::CaseName());

TEST(WindowFocusTest, FirstShowPutsTheFocusInEdit1) {
  test::FormFixture f;
  std::vector<std::string> told;
  // The callback records every control that receives the focus, so a single entry shows that
  // show() focuses Edit1 exactly once.
  f.calc.setOnFocus([&](Control& c) { told.push_back(c.name()); });
  f.calc.show();
  EXPECT_EQ(f.calc.focusedControl(), &f.calc.Edit1);
  EXPECT_THAT(told, ElementsAre("Edit1"));
}

struct KeyCase {
  const char* name;
  char key;
  std::function<void(TCalc&)> setUp;
  const char* focus;  // where the focus is afterwards
  // effect checks the key's side effects on the fixture after the focus has been compared.
  std::function<void(const test::FormFixture&)> effect;
};

class AcceleratorKeyTest : public ::testing::TestWithParam<KeyCase> {};

// Each row starts with the window on screen and the focus on the Help button.
TEST_P(AcceleratorKeyTest, KeyReachesItsControl) {
  const KeyCase& c = GetParam();
  test::FormFixture f;
  c.setUp(f.calc);
  f.calc.show();
  // With the focus moved to Help first, a row expecting BitBtn5 confirms that its key ran an
  // action without taking the focus.
  f.calc.userFocus(f.calc.BitBtn5);
  EXPECT_TRUE(performAccelerator(f.calc, c.key));
  ASSERT_NE(f.calc.focusedControl(), nullptr);
  EXPECT_EQ(f.calc.focusedControl()->name(), c.focus);
  c.effect(f);
  EXPECT_THAT(f.messages.reports, IsEmpty());
}

const auto kNothing = [](const test::FormFixture&) {};
const auto kNoSetUp = [](TCalc&) {};

INSTANTIATE_TEST_SUITE_P(
    Keys, AcceleratorKeyTest,
    ::testing::Values(
        KeyCase{"Alt1", '1', kNoSetUp, "Edit1", kNothing},
        KeyCase{"Alt2", '2', kNoSetUp, "Edit2", kNothing},
        KeyCase{"AltS", 's', kNoSetUp, "BitBtn5",
                [](const test::FormFixture& f) {
                  // Alt+S clicks Start: the run disables Start and enables the script save button,
                  // while the focus stays on Help.
                  EXPECT_FALSE(f.calc.BitBtn1.enabled());
                  EXPECT_TRUE(f.calc.BitBtn3.enabled());
                }},
        KeyCase{"AltN", 'n', kNoSetUp, "Edit3", kNothing},
        KeyCase{"AltT", 't', kNoSetUp, "SpinEdit1", kNothing},
        KeyCase{"AltF", 'f', kNoSetUp, "CheckBox1",
                [](const test::FormFixture& f) {
                  // Alt+F both focuses and toggles the box, and checking it enables Edit4.
                  EXPECT_TRUE(f.calc.CheckBox1.checked());
                  EXPECT_TRUE(f.calc.Edit4.enabled());
                }},
        KeyCase{"AltFUnchecks", 'F', [](TCalc& c) { c.CheckBox1.setChecked(true); }, "CheckBox1",
                [](const test::FormFixture& f) {
                  // Unchecking the box disables Edit4 again.
                  EXPECT_FALSE(f.calc.CheckBox1.checked());
                  EXPECT_FALSE(f.calc.Edit4.enabled());
                }},
        KeyCase{"AltZFunctionOn", 'z', [](TCalc& c) { c.CheckBox1.setChecked(true); }, "Edit4",
                kNothing},
        KeyCase{"AltO", 'o', [](TCalc& c) { c.RadioButton2.check(); }, "RadioButton1",
                [](const test::FormFixture& f) {
                  // Back from vertical, the two sizes change places again: vertical shows width 3
                  // and height 220, so horizontal gives 220 and 3.
                  EXPECT_TRUE(f.calc.RadioButton1.checked());
                  EXPECT_EQ(f.calc.SpinEdit2.text(), "220");
                  EXPECT_EQ(f.calc.SpinEdit3.text(), "3");
                }},
        KeyCase{"AltV", 'v', kNoSetUp, "RadioButton2",
                [](const test::FormFixture& f) {
                  EXPECT_TRUE(f.calc.RadioButton2.checked());
                  EXPECT_FALSE(f.calc.RadioButton1.checked());
                  // Vertical swaps the starting width 220 and height 1; the 1 shows as 3 in width,
                  // the lowest value that spin edit allows.
                  EXPECT_EQ(f.calc.SpinEdit2.text(), "3");
                  EXPECT_EQ(f.calc.SpinEdit3.text(), "220");
                }},
        KeyCase{"AltB", 'b', kNoSetUp, "SpinEdit2", kNothing},
        KeyCase{"AltH", 'h', kNoSetUp, "SpinEdit3", kNothing},
        KeyCase{"AltE", 'e', kNoSetUp, "BitBtn5",
                [](const test::FormFixture& f) {
                  // Alt+E exits: the window is hidden and the application terminated, while the
                  // focus stays on Help.
                  EXPECT_FALSE(f.calc.visible());
                  EXPECT_TRUE(f.application.terminated());
                }},
        KeyCase{"AltI", 'i', kNoSetUp, "BitBtn5", expectHelpOpened},
        // The interval field is enabled now, but the Help button's group box was made first.
        KeyCase{"AltIFunctionOn", 'I', [](TCalc& c) { c.CheckBox1.setChecked(true); }, "BitBtn5",
                expectHelpOpened}),
    test::CaseName());

TEST(AcceleratorKeyTest, AltZWhileTheFunctionIsOffDoesNothing) {
  test::FormFixture f;
  f.calc.show();
  // With the function off, Edit4 is disabled, so Alt+Z has no target, returns false and leaves the
  // focus where show() put it.
  EXPECT_FALSE(performAccelerator(f.calc, 'z'));
  EXPECT_EQ(f.calc.focusedControl(), &f.calc.Edit1);
}

TEST(AcceleratorKeyTest, AltSOnADisabledStartDoesNothing) {
  test::FormFixture f;
  f.calc.show();
  f.calc.BitBtn1.setEnabled(false);
  // A disabled Start is not clicked: the memo keeps its placeholder and the script save button
  // stays disabled.
  EXPECT_FALSE(performAccelerator(f.calc, 's'));
  EXPECT_THAT(f.calc.Memo1.lines(), ElementsAre("Memo1"));
  EXPECT_FALSE(f.calc.BitBtn3.enabled());
  EXPECT_EQ(f.calc.focusedControl(), &f.calc.Edit1);
}

TEST(HelpKeyTest, F1OpensTheHelpAtItsIndex) {
  test::FormFixture f;
  f.calc.show();
  // shortcut returns true for F1, meaning the window handled the key itself.
  EXPECT_TRUE(f.calc.shortcut(kKeyF1));
  expectHelpOpened(f);
}

TEST(HelpKeyTest, NoJumpWhenTheContentsDidNotOpen) {
  test::FormFixture f;
  // The help mock reports failure, so after the contents request no jump macro is sent and no
  // message is shown.
  f.help.succeeds = false;
  f.calc.show();
  EXPECT_TRUE(f.calc.shortcut(kKeyF1));
  ASSERT_EQ(f.help.requests.size(), 1u);
  EXPECT_EQ(f.help.requests[0].command, HelpCommand::Contents);
  EXPECT_THAT(f.messages.reports, IsEmpty());
}

}  // namespace
}  // namespace tintaro
