/*
 * Tests the menu items of a form and the stop list dialog against scripted services. Clicks go
 * through the form's menuClick, which runs an item's handler only when the click changes something
 * or the item is a command. It reports handler errors through the application's messages, and
 * shortcut() finds keys on items inside submenus. The dialog tests drive execute() with scripted
 * answers that edit, add and remove rows and call confirm(). They then check what the dialog
 * keeps, what it marks and what it reports.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/controls/menu.h"
#include "platform/controls/stop_list_dialog.h"
#include "support/bare_form.h"
#include "support/case_name.h"
#include "support/scripted_dialogs.h"

namespace tintaro::menu_test {
namespace {

// A menu of three radio items in a submenu, a check item and a command, each counting its
// handler's runs.
struct Menu {
  // Radio items get their kind before setChecked, and the group lists them, so checking the first
  // item can leave the others unchecked. Every item gets a handler that appends its letter to
  // runs, the submenu and the separator included, so a test sees exactly which handlers ran and in
  // what order.
  Menu() {
    for (MenuItem* radio : {&first, &second, &third}) {
      radio->kind = MenuItemKind::Radio;
    }
    group.items = {&first, &second, &third};
    first.setChecked(true, group.items);
    check.kind = MenuItemKind::Check;
    line.kind = MenuItemKind::Separator;
    for (MenuItem* item : {&group, &first, &second, &third, &check, &command, &line}) {
      // Each lambda captures its own item pointer by value, and it also captures this. A copied
      // Menu would therefore still write to the original, so a Menu is only used where it was
      // built.
      item->onClick = [this, item] {
        runs += item == &group     ? "G"
                : item == &first   ? "1"
                : item == &second  ? "2"
                : item == &third   ? "3"
                : item == &check   ? "C"
                : item == &command ? "K"
                                   : "-";
      };
    }
  }
  // One character for each of first, second, third and check, in that order: "x" when checked, "."
  // otherwise. The starting state reads "x...".
  std::string checks() const {
    std::string state;
    for (const MenuItem* item : {&first, &second, &third, &check}) {
      state += item->checked() ? "x" : ".";
    }
    return state;
  }
  MenuItem group;
  MenuItem first;
  MenuItem second;
  MenuItem third;
  MenuItem check;
  MenuItem command;
  MenuItem line;
  std::string runs;
};

struct ClickCase {
  std::string name;
  // Pointers to members let the static table name items before any Menu exists. The test applies
  // them to its own instance.
  std::vector<MenuItem Menu::*> clicks;
  std::string checks;
  std::string runs;
};

// Lets gtest print a case by its name instead of as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* out) {
  *out << c.name;
}

class MenuClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(MenuClickTest, UserClicksRunHandlersOnlyForAChange) {
  const ClickCase& c = GetParam();
  test::BareForm h;
  Menu menu;
  // The popup lists the submenu, not its radio items.
  h.form.popupItems = {&menu.group, &menu.check, &menu.line, &menu.command};
  for (MenuItem Menu::*item : c.clicks) {
    // menu.*item binds the table's member pointer to this test's Menu.
    h.form.menuClick(menu.*item);
  }
  EXPECT_EQ(menu.checks(), c.checks);
  EXPECT_EQ(menu.runs, c.runs);
}

// Clicking the radio that is already checked runs nothing. The check item toggles and runs on
// every click, so two clicks end unchecked with "CC". The submenu and the separator change no
// state and run no handler.
const ClickCase kClickCases[] = {
    {"RadioChecksItselfAndUnchecksTheOthers", {&Menu::second}, ".x..", "2"},
    {"CheckedRadioRunsNothing", {&Menu::first}, "x...", ""},
    {"RadioThenAnother", {&Menu::second, &Menu::third}, "..x.", "23"},
    {"CheckTogglesOnAndOff", {&Menu::check, &Menu::check}, "x...", "CC"},
    {"CheckOn", {&Menu::check}, "x..x", "C"},
    {"CommandRuns", {&Menu::command}, "x...", "K"},
    {"SubmenuAndSeparatorDoNothing", {&Menu::group, &Menu::line}, "x...", ""},
};

INSTANTIATE_TEST_SUITE_P(Clicks, MenuClickTest, ::testing::ValuesIn(kClickCases), test::CaseName());

TEST(MenuItemTest, DisabledItemsIgnoreClicksButNotTheProgram) {
  test::BareForm h;
  Menu menu;
  h.form.popupItems = {&menu.group, &menu.check};
  // Disabled items ignore the user's clicks. The program's setChecked on second still moves the
  // radio check and runs its handler, which is where the single "2" in runs comes from.
  menu.check.enabled = false;
  menu.second.enabled = false;
  h.form.menuClick(menu.check);
  h.form.menuClick(menu.second);
  EXPECT_EQ(menu.checks(), "x...");
  menu.second.setChecked(true, menu.group.items);
  EXPECT_EQ(menu.checks(), ".x..");
  // Unchecking a radio item is no write the program makes: one stays checked.
  menu.second.setChecked(false, menu.group.items);
  EXPECT_EQ(menu.checks(), ".x..");
  EXPECT_EQ(menu.runs, "2");
}

TEST(MenuItemTest, AnErrorOfAChoiceIsReported) {
  test::BareForm h;
  MenuItem item;
  item.onClick = [] { throw OutOfResourcesError(); };
  h.form.popupItems = {&item};
  // The handler's error does not leave menuClick: it returns false and the error becomes exactly
  // one report.
  EXPECT_FALSE(h.form.menuClick(item));
  ASSERT_EQ(h.messages.reports.size(), 1u);
  EXPECT_EQ(h.messages.reports[0].text, "Systemressourcen erschöpft.");
}

TEST(MenuItemTest, ShortcutsAreFoundInSubmenusToo) {
  test::BareForm h;
  Menu menu;
  // The key sits only on a radio item inside the submenu. shortcut() must search nested items to
  // return true and run that item's handler.
  menu.third.shortcut = kKeyF1 + 2;
  h.form.popupItems = {&menu.group, &menu.command};
  EXPECT_TRUE(h.form.shortcut(kKeyF1 + 2));
  EXPECT_EQ(menu.runs, "3");
}

// The stop list dialog's model: Cancel brings the list back, a full list takes no more, and a
// refused OK keeps the dialog open with the fault marked.
struct StopDialogHarness {
  // setDialogs comes first so that execute() has a service to open. The dialog holds at most two
  // rows, as the full-list test shows. newEntry is what addEntry inserts, and onCheck throws
  // StopEntryError for the first row whose code is not six characters long, naming that row and
  // the code field.
  StopDialogHarness() {
    h.application.setDialogs(&dialogs);
    dialog.texts.fullMessage = "voll";
    dialog.newEntry = {"FFFFFF", ""};
    dialog.setEntries({{"000000", "10"}});
    dialog.onCheck = [](const std::vector<StopListEntry>& entries) {
      for (std::size_t row = 0; row < entries.size(); ++row) {
        if (entries[row].code.size() != 6) {
          throw StopEntryError(row, StopField::Code, "Farbcode " + entries[row].code);
        }
      }
    };
  }
  // The dialog is built after h because it needs the form inside it.
  test::BareForm h;
  test::ScriptedDialogs dialogs;
  StopListDialog dialog{h.form, 2};
};

TEST(StopListDialogTest, CancelBringsBackTheListFromBefore) {
  StopDialogHarness s;
  // The scripted answer edits a row and adds one, then returns false as Cancel does. execute()
  // passes that false on, and the entries go back to the single row set before.
  s.dialogs.stopListAnswers.push_back([](StopListDialog& d) {
    d.setEntry(0, {"111111", ""});
    d.addEntry();
    return false;
  });
  EXPECT_FALSE(s.dialog.execute());
  EXPECT_EQ(s.dialog.entries(), (std::vector<StopListEntry>{{"000000", "10"}}));
}

TEST(StopListDialogTest, AFullListTakesNoMoreAndSaysSo) {
  StopDialogHarness s;
  s.dialogs.stopListAnswers.push_back([](StopListDialog& d) {
    // With one row and room for two, the first add returns the new index 1 and the second returns
    // nullopt. The refused add reports fullMessage with a period appended. Removing row 0 leaves
    // only the added "FFFFFF" row, and removing index 5 changes nothing.
    EXPECT_EQ(d.addEntry(), std::optional<std::size_t>(1));
    EXPECT_EQ(d.addEntry(), std::nullopt);
    d.removeEntry(0);
    d.removeEntry(5);
    return d.confirm();
  });
  EXPECT_TRUE(s.dialog.execute());
  EXPECT_EQ(s.dialog.entries(), (std::vector<StopListEntry>{{"FFFFFF", ""}}));
  ASSERT_EQ(s.h.messages.reports.size(), 1u);
  EXPECT_EQ(s.h.messages.reports[0].text, "voll.");
}

TEST(StopListDialogTest, ARefusedOkStaysOpenAndMarksTheFault) {
  StopDialogHarness s;
  s.dialogs.stopListAnswers.push_back([](StopListDialog& d) {
    d.addEntry();
    // The five-character code makes onCheck throw for row 1. confirm() returns false, keeps the
    // fault with its row and reports its text once. Once the code has six characters, confirm()
    // clears the fault and the dialog closes with both rows.
    d.setEntry(1, {"12345", "50"});
    EXPECT_FALSE(d.confirm());
    EXPECT_TRUE(d.fault().has_value());
    EXPECT_EQ(d.fault()->row(), 1u);
    d.setEntry(1, {"123456", "50"});
    const bool closes = d.confirm();
    EXPECT_FALSE(d.fault().has_value());
    return closes;
  });
  EXPECT_TRUE(s.dialog.execute());
  ASSERT_EQ(s.h.messages.reports.size(), 1u);
  EXPECT_EQ(s.h.messages.reports[0].text, "Farbcode 12345.");
  EXPECT_EQ(s.dialog.entries().size(), 2u);
}

TEST(StopListDialogTest, WithoutADialogServiceNothingOpens) {
  test::BareForm h;
  // No dialog service was set on this application, so execute() opens nothing and returns false.
  StopListDialog dialog{h.form, 3};
  EXPECT_FALSE(dialog.execute());
}

}  // namespace
}  // namespace tintaro::menu_test
