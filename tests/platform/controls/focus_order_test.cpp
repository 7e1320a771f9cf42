/*
 * Tests keyboard focus rules. acceleratorOf finds a caption's key letter, and tabCycle lists the
 * controls reached by Tab. performAccelerator routes a key letter to a label's focus control, a
 * radio button or a button. moveFocusInGroup moves through one group box in both directions and
 * wraps. tabCycle visits parents by tab order and goes into group boxes. It skips disabled or
 * hidden controls, children of a disabled or hidden box, controls without a tab stop, and the
 * unchecked radio button of a pair. Equal tab orders keep creation order.
 */
#include "platform/controls/focus_order.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/controls/edits.h"
#include "platform/controls/label.h"
#include "platform/controls/toggles.h"
#include "support/bare_form.h"
#include "support/case_name.h"

namespace tintaro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Turns controls into names so a failing comparison prints readable names.
std::vector<std::string> names(const std::vector<Control*>& controls) {
  std::vector<std::string> result;
  for (const Control* control : controls) {
    result.push_back(control->name());
  }
  return result;
}

struct AcceleratorCase {
  const char* name;
  const char* caption;
  // nullopt means the caption has no accelerator.
  std::optional<char> key;
};

class AcceleratorOfTest : public ::testing::TestWithParam<AcceleratorCase> {};

TEST_P(AcceleratorOfTest, FindsTheCharacterAfterASingleAmpersand) {
  // The key is upper-cased, so "B&eenden" gives 'E'. "&&" is a literal ampersand: "A&&B" gives
  // nothing, while "A&&B &c" passes the pair and gives 'C'. A trailing "&" gives nothing.
  EXPECT_EQ(acceleratorOf(GetParam().caption), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AcceleratorOfTest,
    ::testing::Values(AcceleratorCase{"Digit", "Farbe &1:", '1'},
                      AcceleratorCase{"LowerCaseIsUpperCased", "B&eenden", 'E'},
                      AcceleratorCase{"Padded", "   H&ilfe   ", 'I'},
                      AcceleratorCase{"None", "Ausrichtung:", std::nullopt},
                      AcceleratorCase{"DoubledIsPlain", "A&&B", std::nullopt},
                      AcceleratorCase{"AfterDoubled", "A&&B &c", 'C'},
                      AcceleratorCase{"TrailingAmpersand", "Ende&", std::nullopt},
                      AcceleratorCase{"Empty", "", std::nullopt}),
    test::CaseName());

// Two group boxes whose tab order runs against their creation order, with an edit, a
// labelled spin edit and two radio buttons.
struct TwoBoxes {
  // Members are built in declaration order, so second is made before first. The label gets no tab
  // stop and is reached only through its accelerator.
  explicit TwoBoxes(Form& form)
      : second(form),
        first(form),
        label(form),
        edit(form),
        spin(form, 1, 10, 5),
        left(form),
        right(form),
        button(form) {
    second.setName("second");
    second.setTabOrder(1);
    first.setName("first");
    first.setTabOrder(0);
    setUp(edit, "edit", &second, 1);
    setUp(spin, "spin", &second, 0);
    setUp(left, "left", &first, 0);
    setUp(right, "right", &first, 1);
    // The button sits on the form with tab order 2, after both boxes (0 and 1).
    setUp(button, "button", nullptr, 2);
    label.setParent(&second);
    label.setName("label");
    label.setCaption("&Zahl");
    label.setFocusControl(&spin);
    left.setCaption("&Links");
    right.setCaption("&Rechts");
    button.setCaption("&Knopf");
    // Each radio button names the other, so checking one unchecks its partner.
    left.setPartner(right);
    right.setPartner(left);
    // With left checked, right is left out of the tab cycle.
    left.check();
  }
  // Gives each control passed here a name, a parent (nullptr puts it on the form), a tab order and
  // a tab stop.
  static void setUp(Control& control, const char* name, Control* parent, int tabOrder) {
    control.setName(name);
    control.setParent(parent);
    control.setTabOrder(tabOrder);
    control.setTabStop(true);
  }
  GroupBox second;
  GroupBox first;
  Label label;
  TextEdit edit;
  SpinEdit spin;
  RadioButton left;
  RadioButton right;
  Button button;
};

TEST(TabCycleTest, FollowsTabOrderIntoEachGroupBox) {
  test::BareForm h;
  TwoBoxes boxes(h.form);
  // first (tab order 0) yields only its checked "left". second (1) yields spin (0) and then edit
  // (1). The button on the form (2) comes last.
  EXPECT_THAT(names(tabCycle(h.form)), ElementsAre("left", "spin", "edit", "button"));
}

struct SkipCase {
  const char* name;
  void (*change)(TwoBoxes&);
  std::vector<std::string> cycle;
};

class TabCycleSkipTest : public ::testing::TestWithParam<SkipCase> {};

TEST_P(TabCycleSkipTest, LeavesOutWhatCannotTakeTheFocus) {
  test::BareForm h;
  TwoBoxes boxes(h.form);
  GetParam().change(boxes);
  EXPECT_EQ(names(tabCycle(h.form)), GetParam().cycle);
}

// Disabling second removes both spin and edit, and hiding first removes left. Checking right makes
// it stand for the pair. With edit and spin both at tab order 0, edit comes first because it was
// made first.
INSTANTIATE_TEST_SUITE_P(Cases, TabCycleSkipTest,
                         ::testing::Values(SkipCase{"Disabled",
                                                    [](TwoBoxes& b) { b.spin.setEnabled(false); },
                                                    {"left", "edit", "button"}},
                                           SkipCase{"Hidden",
                                                    [](TwoBoxes& b) { b.edit.setVisible(false); },
                                                    {"left", "spin", "button"}},
                                           SkipCase{"NoTabStop",
                                                    [](TwoBoxes& b) { b.button.setTabStop(false); },
                                                    {"left", "spin", "edit"}},
                                           SkipCase{"DisabledGroupBox",
                                                    [](TwoBoxes& b) { b.second.setEnabled(false); },
                                                    {"left", "button"}},
                                           SkipCase{"HiddenGroupBox",
                                                    [](TwoBoxes& b) { b.first.setVisible(false); },
                                                    {"spin", "edit", "button"}},
                                           SkipCase{"OtherRadioChecked",
                                                    [](TwoBoxes& b) { b.right.check(); },
                                                    {"right", "spin", "edit", "button"}},
                                           SkipCase{"EqualTabOrderKeepsCreationOrder",
                                                    [](TwoBoxes& b) { b.edit.setTabOrder(0); },
                                                    {"left", "edit", "spin", "button"}}),
                         test::CaseName());

TEST(AcceleratorTest, LabelFocusesItsControlOnlyWhenItCanTakeTheFocus) {
  test::BareForm h;
  TwoBoxes boxes(h.form);
  std::vector<std::string> told;
  h.form.setOnFocus([&](Control& c) { told.push_back(c.name()); });
  // Lower-case 'z' matches "&Zahl". The label passes the focus to spin, and the form's onFocus
  // handler is told.
  EXPECT_TRUE(performAccelerator(h.form, 'z'));
  EXPECT_EQ(h.form.focusedControl(), &boxes.spin);
  EXPECT_THAT(told, ElementsAre("spin"));

  h.form.setFocus(boxes.edit);
  boxes.spin.setEnabled(false);
  // With spin disabled the label's key does nothing: it returns false and the focus stays on edit.
  EXPECT_FALSE(performAccelerator(h.form, 'Z'));
  EXPECT_EQ(h.form.focusedControl(), &boxes.edit);
}

TEST(AcceleratorTest, RadioButtonGetsTheFocusAndIsChecked) {
  test::BareForm h;
  TwoBoxes boxes(h.form);
  int clicks = 0;
  boxes.right.onClick = [&] { ++clicks; };
  // The radio button takes the focus, is checked, unchecks its partner and runs onClick once.
  EXPECT_TRUE(performAccelerator(h.form, 'R'));
  EXPECT_TRUE(boxes.right.checked());
  EXPECT_FALSE(boxes.left.checked());
  EXPECT_EQ(h.form.focusedControl(), &boxes.right);
  EXPECT_EQ(clicks, 1);
}

TEST(AcceleratorTest, ButtonIsClickedOnlyWhenEnabledAndKeepsTheFocus) {
  test::BareForm h;
  TwoBoxes boxes(h.form);
  int clicks = 0;
  boxes.button.onClick = [&] { ++clicks; };
  h.form.setFocus(boxes.edit);
  // A button is clicked but does not take the focus. Once disabled, its key returns false and
  // nothing is clicked.
  EXPECT_TRUE(performAccelerator(h.form, 'k'));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(h.form.focusedControl(), &boxes.edit);

  boxes.button.setEnabled(false);
  EXPECT_FALSE(performAccelerator(h.form, 'k'));
  EXPECT_EQ(clicks, 1);
}

TEST(AcceleratorTest, SharedKeyGoesToTheGroupBoxMadeFirstElseToTheNextThatCanUseIt) {
  test::BareForm h;
  TwoBoxes boxes(h.form);
  // "second" was made before "first", so its label comes before the radio button.
  boxes.label.setCaption("&Links");
  EXPECT_TRUE(performAccelerator(h.form, 'L'));
  EXPECT_EQ(h.form.focusedControl(), &boxes.spin);

  // If spin cannot take the focus, the same key passes on to left, which is focused and checked
  // again although right was checked.
  boxes.spin.setEnabled(false);
  boxes.right.check();
  EXPECT_TRUE(performAccelerator(h.form, 'L'));
  EXPECT_EQ(h.form.focusedControl(), &boxes.left);
  EXPECT_TRUE(boxes.left.checked());
}

TEST(AcceleratorTest, UnknownKeyTakesNothing) {
  test::BareForm h;
  TwoBoxes boxes(h.form);
  // No caption has this key, so the call returns false, no control gets the focus and nothing is
  // reported.
  EXPECT_FALSE(performAccelerator(h.form, 'Q'));
  EXPECT_EQ(h.form.focusedControl(), nullptr);
  EXPECT_THAT(h.messages.reports, IsEmpty());
}

// A group box like the picture's: two radio buttons, a caption and two spin edits, and a button
// outside it.
struct PictureBox {
  // Every control except outside lies in box, with tab orders 0 to 4. caption gets a tab stop too,
  // but forward moves from vertical still land on width, so the label never takes the focus.
  explicit PictureBox(Form& form)
      : box(form),
        horizontal(form),
        vertical(form),
        caption(form),
        width(form, 3, 9999, 220),
        height(form, 1, 9999, 1),
        outside(form) {
    box.setName("box");
    TwoBoxes::setUp(horizontal, "horizontal", &box, 0);
    TwoBoxes::setUp(vertical, "vertical", &box, 1);
    TwoBoxes::setUp(caption, "caption", &box, 2);
    TwoBoxes::setUp(width, "width", &box, 3);
    TwoBoxes::setUp(height, "height", &box, 4);
    TwoBoxes::setUp(outside, "outside", nullptr, 1);
    horizontal.setPartner(vertical);
    vertical.setPartner(horizontal);
    horizontal.onClick = [this] { clicked.push_back("horizontal"); };
    vertical.onClick = [this] { clicked.push_back("vertical"); };
    // check() also runs onClick, so clicked is emptied afterwards and holds only what each case
    // does.
    vertical.check();
    clicked.clear();
  }
  GroupBox box;
  RadioButton horizontal;
  RadioButton vertical;
  Label caption;
  SpinEdit width;
  SpinEdit height;
  Button outside;
  std::vector<std::string> clicked;
};

struct ArrowCase {
  const char* name;
  void (*change)(PictureBox&);
  Control& (*from)(PictureBox&);
  bool forward;
  const char* focused;  // nullptr: no control took the focus
  // The radio button that must be checked afterwards.
  const char* checked;
  // onClick runs in order, including any caused by the case's change.
  std::vector<std::string> clicked;
};

class MoveFocusInGroupTest : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(MoveFocusInGroupTest, MovesWithinTheGroupBoxAndChecksARadioButtonItReaches) {
  const ArrowCase& c = GetParam();
  test::BareForm h;
  PictureBox box(h.form);
  c.change(box);
  Control& from = c.from(box);
  h.form.setFocus(from);
  // Returns the control that took the focus, or nullptr when none could.
  Control* moved = moveFocusInGroup(h.form, from, c.forward);
  if (c.focused == nullptr) {
    EXPECT_EQ(moved, nullptr);
    EXPECT_EQ(h.form.focusedControl(), &from);
  } else {
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->name(), c.focused);
    EXPECT_EQ(h.form.focusedControl(), moved);
  }
  EXPECT_EQ(box.horizontal.checked() ? "horizontal" : "vertical", std::string(c.checked));
  // Exactly one of the pair is checked after any move.
  EXPECT_NE(box.horizontal.checked(), box.vertical.checked());
  EXPECT_EQ(box.clicked, c.clicked);
}

void unchanged(PictureBox&) {}
Control& fromVertical(PictureBox& b) {
  return b.vertical;
}
Control& fromHorizontal(PictureBox& b) {
  return b.horizontal;
}
Control& fromHeight(PictureBox& b) {
  return b.height;
}

// Reaching the unchecked radio button checks it and runs its onClick. Moving on from the checked
// one to width checks nothing. From height forward wraps to horizontal; from horizontal backward
// wraps to height. Disabled controls are passed over.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveFocusInGroupTest,
    ::testing::Values(ArrowCase{"ForwardFromTheCheckedGoesOnAndKeepsTheOrientation",
                                unchanged,
                                fromVertical,
                                true,
                                "width",
                                "vertical",
                                {}},
                      ArrowCase{"BackFromTheCheckedChecksTheOther",
                                unchanged,
                                fromVertical,
                                false,
                                "horizontal",
                                "horizontal",
                                {"horizontal"}},
                      ArrowCase{"ForwardReachesTheUncheckedThoughItIsNoTabStop",
                                [](PictureBox& b) { b.horizontal.check(); },
                                fromHorizontal,
                                true,
                                "vertical",
                                "vertical",
                                {"horizontal", "vertical"}},
                      ArrowCase{"BackFromTheFirstWrapsToTheLast",
                                [](PictureBox& b) { b.horizontal.check(); },
                                fromHorizontal,
                                false,
                                "height",
                                "horizontal",
                                {"horizontal"}},
                      ArrowCase{"ForwardFromTheLastWrapsToTheFirst",
                                unchanged,
                                fromHeight,
                                true,
                                "horizontal",
                                "horizontal",
                                {"horizontal"}},
                      ArrowCase{"SkipsWhatIsDisabled",
                                [](PictureBox& b) { b.width.setEnabled(false); },
                                fromVertical,
                                true,
                                "height",
                                "vertical",
                                {}},
                      ArrowCase{"NothingElseCanTakeIt",
                                [](PictureBox& b) {
                                  // With horizontal disabled, width hidden and height disabled,
                                  // and the label never taking the focus, nothing in the box is
                                  // left to move to.
                                  b.horizontal.setEnabled(false);
                                  b.width.setVisible(false);
                                  b.height.setEnabled(false);
                                },
                                fromVertical,
                                true,
                                nullptr,
                                "vertical",
                                {}}),
    test::CaseName());

}  // namespace
}  // namespace tintaro
