/*
 * Checks SaveDialog, ColorDialog and the application's help and terminate calls against
 * test::ScriptedDialogs and test::ScriptedHelp, which record each request and reply with answers
 * queued by the test. The tests show the order of effects: a confirmed save stores the chosen name
 * and filter before onCanClose runs, while the colour dialog runs onClose before it stores the new
 * colour. With no dialog service installed, execute returns false and changes nothing.
 */
#include "platform/controls/dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bare_form.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_help.h"

namespace tintaro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct DialogHarness : test::BareForm {
  // Takes the address of the dialogs member, so the harness must outlive any dialog that executes
  // on its form.
  DialogHarness() { application.setDialogs(&dialogs); }
  test::ScriptedDialogs dialogs;
};

TEST(SaveDialogTest, ConfirmRunsTheCanCloseHandlerWithTheChoiceInPlace) {
  DialogHarness h;
  // The third argument turns on the picture preview, which shows up in the recorded opening.
  SaveDialog dialog(h.form, "Bitmap (*.bmp)|*.bmp", true);
  dialog.setFileName("alt.bmp");
  std::vector<std::string> seen;
  dialog.onCanClose = [&] {
    seen.push_back(dialog.fileName() + " " + std::to_string(dialog.filterIndex()));
  };
  // Answers OK with this path and filter 2. The handler then reads "/tmp/neu 2", so both values
  // are stored before onCanClose runs.
  h.dialogs.saveAnswers.push_back(test::ScriptedDialogs::confirmWith("/tmp/neu", 2));
  EXPECT_TRUE(dialog.execute());
  EXPECT_THAT(seen, ElementsAre("/tmp/neu 2"));
  ASSERT_EQ(h.dialogs.saveOpenings.size(), 1u);
  EXPECT_EQ(h.dialogs.saveOpenings[0].fileName, "alt.bmp");
  // The dialog opens with its own file name, and with filter index 1 when none was set.
  EXPECT_EQ(h.dialogs.saveOpenings[0].filterIndex, 1);
  EXPECT_TRUE(h.dialogs.saveOpenings[0].picturePreview);
}

TEST(SaveDialogTest, CancelKeepsNameAndFilterAndRunsNothing) {
  DialogHarness h;
  SaveDialog dialog(h.form, "JavaScript-Dateien (*.js)|*.js");
  dialog.setFileName("a.js");
  int runs = 0;
  dialog.onCanClose = [&] { ++runs; };
  // Cancel makes execute return false, leaves the name and filter index 1 as they were, and skips
  // onCanClose.
  h.dialogs.saveAnswers.push_back(test::ScriptedDialogs::cancel());
  EXPECT_FALSE(dialog.execute());
  EXPECT_EQ(dialog.fileName(), "a.js");
  EXPECT_EQ(dialog.filterIndex(), 1);
  EXPECT_EQ(runs, 0);
  // Without the third constructor argument the preview is off.
  EXPECT_FALSE(h.dialogs.saveOpenings[0].picturePreview);
}

// Without a window system there is nothing to show a dialog with: nothing happens.
TEST(DialogWithoutServiceTest, OpensNothing) {
  // A bare form installs no dialog service, so both execute calls return false and neither handler
  // runs.
  test::BareForm h;
  SaveDialog save(h.form, "");
  ColorDialog color(h.form);
  color.setColor(0x123456);
  int runs = 0;
  save.onCanClose = [&] { ++runs; };
  color.onClose = [&] { ++runs; };
  EXPECT_FALSE(save.execute());
  EXPECT_FALSE(color.execute());
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(color.color(), 0x123456u);
}

struct ColorCase {
  const char* name;
  // nullopt scripts Cancel; a value scripts OK with that colour.
  std::optional<TColor> answer;
  bool ok;
  // The colour the dialog must hold once execute returns.
  TColor after;
};

class ColorDialogTest : public ::testing::TestWithParam<ColorCase> {};

// The close notification comes before the chosen colour is stored, after OK as after Cancel.
TEST_P(ColorDialogTest, CloseNotificationSeesTheColourFromBefore) {
  DialogHarness h;
  ColorDialog dialog(h.form);
  dialog.setColor(0x00FF00);
  std::vector<TColor> seen;
  dialog.onClose = [&] { seen.push_back(dialog.color()); };
  h.dialogs.colorAnswers.push_back(GetParam().answer);
  EXPECT_EQ(dialog.execute(), GetParam().ok);
  EXPECT_THAT(seen, ElementsAre(0x00FF00u));
  EXPECT_EQ(dialog.color(), GetParam().after);
  // The dialog opens with the colour stored before execute.
  EXPECT_THAT(h.dialogs.colorOpenings, ElementsAre(0x00FF00u));
}

// On Cancel the colour stays 0x00FF00; on OK it becomes the answered 0x0000FF.
INSTANTIATE_TEST_SUITE_P(Cases, ColorDialogTest,
                         ::testing::Values(ColorCase{"Ok", 0x0000FF, true, 0x0000FF},
                                           ColorCase{"Cancel", std::nullopt, false, 0x00FF00}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(HelpCommandTest, ForwardsWithTheHelpFileOrFailsWithoutViewer) {
  test::BareForm h;
  // With no help viewer set, helpCommand returns false and sends nothing.
  EXPECT_FALSE(h.application.helpCommand(HelpCommand::Contents, "", &h.form));
  test::ScriptedHelp help;
  help.succeeds = false;
  h.application.setHelpViewer(&help);
  h.application.setHelpFile("Tintaro.hlp");
  // A viewer that fails still records the request, so requests holds both calls made after it was
  // installed. The call made before it was installed is not recorded.
  EXPECT_FALSE(h.application.helpCommand(HelpCommand::Quit, "x", &h.form));
  help.succeeds = true;
  // Each request carries the application's help file and the owner exactly as passed, including
  // nullptr.
  EXPECT_TRUE(h.application.helpCommand(HelpCommand::Macro, "m", nullptr));
  ASSERT_EQ(help.requests.size(), 2u);
  EXPECT_EQ(help.requests[0].file, "Tintaro.hlp");
  EXPECT_EQ(help.requests[0].command, HelpCommand::Quit);
  EXPECT_EQ(help.requests[0].data, "x");
  EXPECT_EQ(help.requests[0].owner, &h.form);
  EXPECT_EQ(help.requests[1].command, HelpCommand::Macro);
  EXPECT_EQ(help.requests[1].owner, nullptr);
}

TEST(TerminateTest, TellsTheWindowSystem) {
  test::BareForm h;
  int told = 0;
  h.application.setOnTerminate([&] { ++told; });
  // terminate marks the application terminated and runs the handler from setOnTerminate once,
  // without any message report.
  h.application.terminate();
  EXPECT_TRUE(h.application.terminated());
  EXPECT_EQ(told, 1);
  EXPECT_THAT(h.messages.reports, IsEmpty());
}

}  // namespace
}  // namespace tintaro
