/*
 * Tests check boxes and paired radio buttons. Program writes run onClick only when the state
 * changes, with the new state already in place. They pass handler errors on to the caller whether
 * or not the form was shown. The user paths userToggle() and userClick() change the state too, but
 * show handler errors as reports instead. A radio button unchecks its partner quietly before
 * running its own handler.
 */
#include "platform/controls/toggles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "support/bare_form.h"

namespace tintaro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(CheckBoxTest, StartsUnchecked) {
  test::BareForm h;
  CheckBox box(h.form);
  EXPECT_FALSE(box.checked());
}

TEST(CheckBoxTest, WriteOfOtherStateRunsClickInBothDirectionsWithNewStateInPlace) {
  test::BareForm h;
  CheckBox box(h.form);
  std::vector<bool> seen;
  // The handler reads checked(), so the recorded values prove the new state is set before onClick
  // runs.
  box.onClick = [&] { seen.push_back(box.checked()); };
  box.setChecked(true);
  EXPECT_THAT(seen, ElementsAre(true));
  box.setChecked(false);
  EXPECT_THAT(seen, ElementsAre(true, false));
}

TEST(CheckBoxTest, WriteOfSameStateRunsNothing) {
  test::BareForm h;
  CheckBox box(h.form);
  int runs = 0;
  box.onClick = [&] { ++runs; };
  box.setChecked(false);
  EXPECT_EQ(runs, 0);
  box.setChecked(true);
  box.setChecked(true);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(box.checked());
}

// The parameter chooses whether the form is shown before the control is built.
class ToggleErrorTest : public ::testing::TestWithParam<bool> {};

// Unlike the edits, a toggle's handler error reaches the writer even after the form was shown.
TEST_P(ToggleErrorTest, CheckBoxHandlerErrorGoesToWriter) {
  test::BareForm h;
  if (GetParam()) {
    h.form.show();
  }
  CheckBox box(h.form);
  box.onClick = [] { throw FileCreateError("a.js"); };
  try {
    box.setChecked(true);
    FAIL() << "the handler's error did not reach the writer";
  } catch (const FileCreateError& error) {
    EXPECT_STREQ(error.what(), "Datei a.js kann nicht erstellt werden");
  }
  // The write keeps its new state although the handler threw, and nothing is reported because the
  // error went to the caller instead.
  EXPECT_TRUE(box.checked());
  EXPECT_THAT(h.messages.reports, IsEmpty());
}

TEST_P(ToggleErrorTest, RadioButtonHandlerErrorGoesToWriter) {
  test::BareForm h;
  if (GetParam()) {
    h.form.show();
  }
  RadioButton first(h.form);
  RadioButton second(h.form);
  // Partners are linked in both directions so that either button can uncheck the other.
  first.setPartner(second);
  second.setPartner(first);
  second.onClick = [] { throw StreamWriteError(); };
  try {
    second.check();
    FAIL() << "the handler's error did not reach the writer";
  } catch (const StreamWriteError& error) {
    EXPECT_STREQ(error.what(), "Stream-Write-Fehler");
  }
  EXPECT_TRUE(second.checked());
  EXPECT_THAT(h.messages.reports, IsEmpty());
}

// The name generator turns the bool into a readable suffix for each instance.
INSTANTIATE_TEST_SUITE_P(FormState, ToggleErrorTest, ::testing::Values(false, true),
                         [](const auto& row) {
                           return std::string(row.param ? "AfterShow" : "NeverShown");
                         });

TEST(CheckBoxTest, UserToggleFlipsAndReportsHandlerError) {
  test::BareForm h;
  CheckBox box(h.form);
  box.onClick = [] { throw ZeroDivideError(); };
  // userToggle flips the state and catches the error, which becomes one report with the window
  // caption the test expects and the error's text.
  EXPECT_NO_THROW(box.userToggle());
  EXPECT_TRUE(box.checked());
  ASSERT_EQ(h.messages.reports.size(), 1u);
  EXPECT_EQ(h.messages.reports[0].caption, "Tintaro - Farbverlaufsrechner");
  EXPECT_EQ(h.messages.reports[0].text, "Gleitkommadivision durch Null.");
}

// A pair of radio buttons whose handlers record which button ran and what both showed then.
struct RadioPair {
  // Each handler records who ran, followed by both states, so "first 10" means first checked and
  // second not, seen from inside first's handler.
  explicit RadioPair(Form& form) : first(form), second(form) {
    first.setPartner(second);
    second.setPartner(first);
    first.onClick = [this] { record("first"); };
    second.onClick = [this] { record("second"); };
  }
  void record(const std::string& who) {
    runs.push_back(who + (first.checked() ? " 1" : " 0") + (second.checked() ? "1" : "0"));
  }
  RadioButton first;
  RadioButton second;
  std::vector<std::string> runs;
};

TEST(RadioButtonTest, CheckUnchecksPartnerQuietlyThenRunsOwnClick) {
  test::BareForm h;
  RadioPair pair(h.form);
  pair.first.check();
  EXPECT_TRUE(pair.first.checked());
  EXPECT_FALSE(pair.second.checked());
  pair.second.check();
  EXPECT_FALSE(pair.first.checked());
  EXPECT_TRUE(pair.second.checked());
  pair.first.check();
  // Every record shows the partner already unchecked when the checked button's handler runs. No
  // record ever comes from the partner being unchecked.
  EXPECT_THAT(pair.runs, ElementsAre("first 10", "second 01", "first 10"));
}

TEST(RadioButtonTest, CheckingCheckedButtonRunsNothing) {
  test::BareForm h;
  RadioPair pair(h.form);
  pair.second.check();
  // Drops the record of the first check so that only the repeated check is examined.
  pair.runs.clear();
  pair.second.check();
  EXPECT_THAT(pair.runs, IsEmpty());
  EXPECT_TRUE(pair.second.checked());
  EXPECT_FALSE(pair.first.checked());
}

TEST(RadioButtonTest, UserClickChecksAndReportsHandlerError) {
  test::BareForm h;
  RadioPair pair(h.form);
  pair.first.check();
  // The handler is replaced after first is checked, so the failing run comes from the user click.
  // The partner is still unchecked even though the handler threw.
  pair.second.onClick = [] { throw OutOfResourcesError(); };
  EXPECT_NO_THROW(pair.second.userClick());
  EXPECT_TRUE(pair.second.checked());
  EXPECT_FALSE(pair.first.checked());
  ASSERT_EQ(h.messages.reports.size(), 1u);
  EXPECT_EQ(h.messages.reports[0].text, "Systemressourcen erschöpft.");
}

// A button with no partner still checks and runs its handler once. The second check() finds it
// checked and runs nothing.
TEST(RadioButtonTest, WorksWithoutPartner) {
  test::BareForm h;
  RadioButton alone(h.form);
  int runs = 0;
  alone.onClick = [&] { ++runs; };
  alone.check();
  alone.check();
  EXPECT_TRUE(alone.checked());
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tintaro
