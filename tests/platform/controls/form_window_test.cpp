/*
 * Tests the Form's own bookkeeping. It lists its controls in creation order and drops each one
 * when it is destroyed, together with any focus it held. A control calls its view update only when
 * a presentation property really changes. clientRect is the bounding box of the visible controls
 * placed directly on the form. Focus set by the program tells onFocus, while focus set by the user
 * does not; leaving a spin edit clamps its number. The first show focuses the first tab stop.
 * Shortcut keys are matched against popupItems in order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/controls/edits.h"
#include "platform/controls/form.h"
#include "platform/controls/image_control.h"
#include "platform/controls/menu.h"
#include "support/bare_form.h"

namespace tintaro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(FormControlsTest, ListsControlsInCreationOrderUntilTheyGo) {
  test::BareForm h;
  GroupBox box(h.form);
  TextEdit edit(h.form);
  {
    // Destroying button at the end of this scope removes it from the list.
    Button button(h.form);
    EXPECT_THAT(h.form.controls(), ElementsAre(&box, &edit, &button));
  }
  EXPECT_THAT(h.form.controls(), ElementsAre(&box, &edit));
}

TEST(FormControlsTest, AControlThatGoesTakesTheFocusWithIt) {
  test::BareForm h;
  auto edit = std::make_unique<TextEdit>(h.form);
  h.form.setFocus(*edit);
  EXPECT_EQ(h.form.focusedControl(), edit.get());
  // Destroying the focused control leaves the form with no focused control.
  edit.reset();
  EXPECT_EQ(h.form.focusedControl(), nullptr);
}

TEST(ControlViewTest, PresentationChangesTellTheViewOnlyWhenSomethingChanged) {
  test::BareForm h;
  Button button(h.form);
  int updates = 0;
  button.setViewUpdate([&] { ++updates; });
  button.setBounds({1, 2, 3, 4});
  button.setBounds({1, 2, 3, 4});
  button.setGlyph({"retry.xpm", 2});
  button.setGlyph({"retry.xpm", 2});
  button.setTabOrder(3);
  button.setFont(FontKind::FixedPitch);
  // Repeating the same bounds or glyph does nothing, so the four updates are bounds, glyph, tab
  // order and font.
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(button.bounds(), (Bounds{1, 2, 3, 4}));
  EXPECT_EQ(button.glyph(), (Glyph{"retry.xpm", 2}));
}

// The window fits the visible controls placed directly on it; controls in a group box and
// hidden ones never count.
TEST(FormClientRectTest, IsTheBoundingBoxOfTheVisibleTopLevelControls) {
  test::BareForm h;
  // With no controls the rect is an empty Bounds.
  EXPECT_EQ(h.form.clientRect(), (Bounds{}));
  GroupBox left(h.form);
  left.setBounds({0, 10, 100, 50});
  GroupBox right(h.form);
  right.setBounds({110, 0, 40, 200});
  TextEdit inside(h.form);
  inside.setParent(&left);
  inside.setBounds({0, 0, 900, 900});
  ImageControl hidden(h.form, 9999, 9999, false);
  // left spans x 0 to 100 and y 10 to 60; right spans x 110 to 150 and y 0 to 200. Their union is
  // {0, 0, 150, 200}. inside sits in a group box, and the image control built with false is left
  // out even at 9999 by 9999.
  EXPECT_EQ(h.form.clientRect(), (Bounds{0, 0, 150, 200}));

  right.setVisible(false);
  // Only left is still counted, so the rect is exactly its bounds.
  EXPECT_EQ(h.form.clientRect(), (Bounds{0, 10, 100, 50}));
}

TEST(FormFocusTest, ProgramFocusTellsTheViewAndUserFocusDoesNot) {
  test::BareForm h;
  TextEdit first(h.form);
  TextEdit second(h.form);
  std::vector<Control*> told;
  h.form.setOnFocus([&](Control& c) { told.push_back(&c); });
  h.form.setFocus(second);
  // userFocus moves the focus without calling onFocus, so only the setFocus call was told.
  h.form.userFocus(first);
  EXPECT_EQ(h.form.focusedControl(), &first);
  EXPECT_THAT(told, ElementsAre(&second));
}

TEST(FormFocusTest, ControlThatCannotTakeTheFocusIsLeftAlone) {
  test::BareForm h;
  TextEdit edit(h.form);
  TextEdit disabled(h.form);
  disabled.setEnabled(false);
  GroupBox box(h.form);
  h.form.setFocus(edit);
  h.form.setFocus(disabled);
  // The disabled edit and the group box cannot take the focus, so each call leaves it on edit.
  h.form.setFocus(box);
  EXPECT_EQ(h.form.focusedControl(), &edit);
}

// Leaving a spin edit clamps an out-of-range number, whoever moves the focus.
TEST(FormFocusTest, LeavingASpinEditClampsIt) {
  test::BareForm h;
  SpinEdit spin(h.form, 3, 256, 25);
  TextEdit edit(h.form);
  h.form.userFocus(spin);
  spin.setText("300");
  // Focusing the spin edit it already has is not a leave, so "300" stays until the focus moves to
  // edit and clamps it to 256.
  h.form.userFocus(spin);
  EXPECT_EQ(spin.text(), "300");
  h.form.setFocus(edit);
  EXPECT_EQ(spin.text(), "256");
}

TEST(FormFocusTest, FirstShowFocusesTheFirstTabStopOnce) {
  test::BareForm h;
  Button notAStop(h.form);
  notAStop.setTabOrder(0);
  TextEdit second(h.form);
  second.setTabOrder(2);
  second.setTabStop(true);
  TextEdit first(h.form);
  first.setTabOrder(1);
  first.setTabStop(true);
  // notAStop has tab order 0 but no tab stop, so the lowest tab stop is first (1).
  h.form.show();
  EXPECT_EQ(h.form.focusedControl(), &first);
  h.form.userFocus(second);
  // A second show keeps the focus the user chose.
  h.form.show();
  EXPECT_EQ(h.form.focusedControl(), &second);
}

// Two items share F1: the hidden one comes first, later second. other has the next key and is
// disabled.
struct Menu {
  Menu() {
    hidden.shortcut = kKeyF1;
    hidden.visible = false;
    hidden.onClick = [this] { ++hiddenClicks; };
    later.shortcut = kKeyF1;
    later.onClick = [this] { ++laterClicks; };
    other.shortcut = kKeyF1 + 1;
    other.enabled = false;
    other.onClick = [this] { ++otherClicks; };
  }
  MenuItem hidden;
  MenuItem later;
  MenuItem other;
  int hiddenClicks = 0;
  int laterClicks = 0;
  int otherClicks = 0;
};

TEST(FormShortcutTest, FirstItemWithTheKeyIsClickedEvenWhenHidden) {
  test::BareForm h;
  Menu menu;
  h.form.popupItems = {&menu.hidden, &menu.later, &menu.other};
  // The first item in popupItems with the key is clicked even though it is not visible, and later
  // is never reached.
  EXPECT_TRUE(h.form.shortcut(kKeyF1));
  EXPECT_EQ(menu.hiddenClicks, 1);
  EXPECT_EQ(menu.laterClicks, 0);
}

TEST(FormShortcutTest, DisabledItemTakesTheKeyWithoutAClick) {
  test::BareForm h;
  Menu menu;
  h.form.popupItems = {&menu.hidden, &menu.later, &menu.other};
  // A disabled item still takes its key and returns true, but runs no onClick. Keys no item has,
  // including 0, return false.
  EXPECT_TRUE(h.form.shortcut(kKeyF1 + 1));
  EXPECT_EQ(menu.otherClicks, 0);
  EXPECT_FALSE(h.form.shortcut(kKeyF1 + 2));
  EXPECT_FALSE(h.form.shortcut(0));
}

TEST(FormShortcutTest, ItemErrorIsReported) {
  test::BareForm h;
  MenuItem item;
  item.shortcut = kKeyF1;
  item.onClick = [] { throw OutOfResourcesError(); };
  h.form.popupItems = {&item};
  // The item's error is caught and reported, and the key still counts as taken.
  EXPECT_TRUE(h.form.shortcut(kKeyF1));
  ASSERT_EQ(h.messages.reports.size(), 1u);
  EXPECT_EQ(h.messages.reports[0].text, "Systemressourcen erschöpft.");
}

TEST(FormShortcutTest, FormWithoutMenuTakesNoKey) {
  test::BareForm h;
  // With empty popupItems no key is taken and nothing is reported.
  EXPECT_FALSE(h.form.shortcut(kKeyF1));
  EXPECT_THAT(h.messages.reports, IsEmpty());
}

}  // namespace
}  // namespace tintaro
