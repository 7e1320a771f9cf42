/*
 * Drives the TCalc window's command buttons through test::FormFixture and checks their effects. It
 * covers the swap button, which run inputs make Start available again after a run, the exit button
 * with its settings file, the help button, and the two save buttons with their dialogs. Handlers
 * are wrapped in place (recordChanges, countCloses), so each call is logged and then passed on to
 * the original, keeping the window's own behaviour. Scripted message and dialog answers supply the
 * user's choices, and a temporary folder receives the written files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/temp_dir.h"
#include "ui/unit1.h"

namespace tintaro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records each colour edit's change handler with what both edits held when it ran.
void recordChanges(TCalc& calc, std::vector<std::string>& runs) {
  // The current handlers are copied into locals and captured by value, since the lambdas outlive
  // this function and must still run the originals after onChange is replaced.
  const Handler change1 = calc.Edit1.onChange;
  const Handler change2 = calc.Edit2.onChange;
  calc.Edit1.onChange = [&calc, &runs, change1] {
    runs.push_back("Edit1Change " + calc.Edit1.text() + " " + calc.Edit2.text());
    // The log entry is written before the original handler runs, so it shows both edits as they
    // stood when the change fired.
    change1();
  };
  calc.Edit2.onChange = [&calc, &runs, change2] {
    runs.push_back("Edit2Change " + calc.Edit1.text() + " " + calc.Edit2.text());
    change2();
  };
}

TEST(SwapTest, DifferentCodesChangePlacesWithBothSwatches) {
  test::FormFixture f;
  // Edit1 FF0000 and Edit2 0000FF; a swatch holds its code's byte pairs in reverse order, so after
  // the swap Panel1 (now 0000FF) holds 0xFF0000 and Panel2 (now FF0000) holds 0x0000FF.
  f.calc.Edit1.setText("FF0000");
  f.calc.Edit2.setText("0000FF");
  f.calc.show();
  // Start is disabled first so the test can see the swap enabling it again.
  f.calc.BitBtn1.setEnabled(false);
  std::vector<std::string> runs;
  recordChanges(f.calc, runs);
  f.calc.BitBtn6.click();
  // Edit1 is written first and takes Edit2's code while Edit2 still holds it, so the first entry
  // shows 0000FF twice; Edit2 then receives the old Edit1 code.
  EXPECT_THAT(runs, ElementsAre("Edit1Change 0000FF 0000FF", "Edit2Change 0000FF FF0000"));
  EXPECT_EQ(f.calc.Panel1.color(), 0xFF0000u);
  EXPECT_EQ(f.calc.Panel2.color(), 0x0000FFu);
  EXPECT_TRUE(f.calc.BitBtn1.enabled());
  EXPECT_THAT(f.messages.reports, IsEmpty());
}

TEST(SwapTest, EqualCodesRunNothing) {
  test::FormFixture f;
  f.calc.show();
  f.calc.BitBtn1.setEnabled(false);
  std::vector<std::string> runs;
  recordChanges(f.calc, runs);
  f.calc.BitBtn6.click();
  // Both edits keep their initial 000000, so no text changes, no change handler runs and Start
  // stays disabled.
  EXPECT_THAT(runs, IsEmpty());
  EXPECT_FALSE(f.calc.BitBtn1.enabled());
}

// The report of the first write does not stop the second.
TEST(SwapTest, CodeThatFailsInTheFirstWriteIsReportedAndTheSecondStillHappens) {
  test::FormFixture f;
  f.calc.Edit1.setText("FF0000");
  f.calc.show();
  // Typing the invalid code into Edit2 raises a report of its own; clearing the reports leaves
  // only the one caused by the swap.
  f.calc.Edit2.userSetText("12x456");
  f.messages.reports.clear();
  f.calc.BitBtn6.click();
  EXPECT_EQ(f.calc.Edit1.text(), "12x456");
  EXPECT_EQ(f.calc.Edit2.text(), "FF0000");
  // Edit1's write of 12x456 fails, so Panel1 keeps the 0x0000FF it got from FF0000; Edit2's write
  // of FF0000 succeeds and gives Panel2 the same colour.
  EXPECT_EQ(f.calc.Panel1.color(), 0x0000FFu);
  EXPECT_EQ(f.calc.Panel2.color(), 0x0000FFu);
  ASSERT_EQ(f.messages.reports.size(), 1u);
  // The rejected text shows the typed pairs in reverse order behind $00: 12 x4 56 becomes 56 x4
  // 12.
  EXPECT_EQ(f.messages.reports[0].text, "'$0056x412' ist kein gültiger Integerwert.");
}

struct AfterRunCase {
  const char* name;
  // change acts on the window after a run; enablesStart says whether that input makes Start usable
  // again.
  std::function<void(TCalc&)> change;
  bool enablesStart;
};

class StartAfterRunTest : public ::testing::TestWithParam<AfterRunCase> {};

TEST_P(StartAfterRunTest, OnlyTheRunsInputsEnableStartAgain) {
  test::FormFixture f;
  f.calc.show();
  // A run disables Start and enables both save buttons, which stay enabled whatever the change is.
  f.calc.BitBtn1.click();
  ASSERT_FALSE(f.calc.BitBtn1.enabled());
  GetParam().change(f.calc);
  EXPECT_EQ(f.calc.BitBtn1.enabled(), GetParam().enablesStart);
  EXPECT_TRUE(f.calc.BitBtn2.enabled());
  EXPECT_TRUE(f.calc.BitBtn3.enabled());
  EXPECT_THAT(f.messages.reports, IsEmpty());
}

// Width, height and orientation leave Start disabled, while the colour codes, variable name,
// steps, function switch, property and interval enable it again.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartAfterRunTest,
    ::testing::Values(
        AfterRunCase{"Width", [](TCalc& c) { c.SpinEdit2.userSetText("300"); }, false},
        AfterRunCase{"Height", [](TCalc& c) { c.SpinEdit3.stepBy(1); }, false},
        AfterRunCase{"Orientation", [](TCalc& c) { c.RadioButton2.userClick(); }, false},
        AfterRunCase{"FirstColour", [](TCalc& c) { c.Edit1.userSetText("FF0000"); }, true},
        AfterRunCase{"SecondColour", [](TCalc& c) { c.Edit2.userSetText("00FF00"); }, true},
        AfterRunCase{"Swap",
                     [](TCalc& c) {
                       // Edit2 must differ from Edit1 before the run, otherwise the swap changes
                       // no text and runs no handler, as EqualCodesRunNothing shows.
                       c.Edit2.setText("00FF00");
                       c.BitBtn1Click();
                       c.BitBtn6.click();
                     },
                     true},
        AfterRunCase{"VariableName", [](TCalc& c) { c.Edit3.userSetText("Farben"); }, true},
        AfterRunCase{"Steps", [](TCalc& c) { c.SpinEdit1.stepBy(-1); }, true},
        AfterRunCase{"FunctionSwitch", [](TCalc& c) { c.CheckBox1.userToggle(); }, true},
        AfterRunCase{"Property",
                     [](TCalc& c) {
                       // The function switch is turned on before the run so Edit4 is enabled when
                       // the user types into it; the switch itself is not the change under test
                       // here.
                       c.CheckBox1.setChecked(true);
                       c.BitBtn1Click();
                       c.Edit4.userSetText("x.style.color");
                     },
                     true},
        AfterRunCase{"Interval",
                     [](TCalc& c) {
                       // As in the Property row, the switch is on before the run so SpinEdit4
                       // accepts the typed interval.
                       c.CheckBox1.setChecked(true);
                       c.BitBtn1Click();
                       c.SpinEdit4.userSetText("250");
                     },
                     true}),
    test::CaseName());

// Counts the runs of the close handler around the one that stores the settings.
void countCloses(TCalc& calc, int& closes) {
  // The original close handler is copied and called after counting, so the settings are still
  // written through it.
  const auto close = calc.onClose;
  calc.onClose = [&closes, close] {
    ++closes;
    close();
  };
}

TEST(ExitTest, ClosesTheWindowAndWritesTheSettingsOnce) {
  test::FormFixture f;
  f.calc.show();
  f.calc.Edit3.setText("Farben");
  int closes = 0;
  countCloses(f.calc, closes);
  f.calc.BitBtn4.click();
  // One click leads to exactly one close, hides the window, ends the application and writes the
  // variable name set just before into the settings file.
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(f.calc.visible());
  EXPECT_TRUE(f.application.terminated());
  EXPECT_NE(test::readFile(f.settingsFile()).find("\"VarName\"=\"Farben\""), std::string::npos);
  EXPECT_THAT(f.messages.reports, IsEmpty());
}

// A save that fails is reported, then the user decides: "&Nein", the default, keeps the window
// open to mend the cause; "&Ja" ends the program without its settings.
TEST(ExitTest, FailingSaveAsksWhetherToEndAllTheSame) {
  for (const bool endAnyway : {false, true}) {
    SCOPED_TRACE(endAnyway ? "Ja" : "Nein");
    test::FormFixture f;
    // A plain file named blocked sits where the settings folder would be, so creating
    // blocked/Tintaro.reg fails.
    test::writeFile(f.settingsDir.file("blocked"), "a file where the folder should be");
    f.application.setSettingsFile(f.settingsDir.file("blocked/Tintaro.reg"));
    f.calc.show();
    int closes = 0;
    countCloses(f.calc, closes);
    // The single scripted answer replies to the question that follows the failed save: false for
    // Nein, true for Ja.
    f.messages.answers = {endAnyway};
    f.calc.BitBtn4.click();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(f.calc.visible(), !endAnyway);
    EXPECT_EQ(f.application.terminated(), endAnyway);
    ASSERT_EQ(f.messages.reports.size(), 1u);
    EXPECT_EQ(f.messages.reports[0].caption, "Tintaro - Farbverlaufsrechner");
    EXPECT_EQ(f.messages.questions,
              std::vector<std::string>{
                  "Die Einstellungen konnten nicht gespeichert werden. Tintaro trotzdem beenden?"});
    EXPECT_EQ(f.messages.questionDefaults, std::vector<Answer>{Answer::No});
    // The failed save leaves the blocking file unchanged.
    EXPECT_EQ(test::readFile(f.settingsDir.file("blocked")), "a file where the folder should be");
  }
}

TEST(HelpButtonTest, OpensTheHelpAtItsIndex) {
  test::FormFixture f;
  f.calc.show();
  f.calc.BitBtn5.click();
  // Two requests in order: the contents of the help file first, then a macro jumping to the
  // hlp_index topic.
  ASSERT_EQ(f.help.requests.size(), 2u);
  EXPECT_EQ(f.help.requests[0].command, HelpCommand::Contents);
  EXPECT_EQ(f.help.requests[1].command, HelpCommand::Macro);
  EXPECT_EQ(f.help.requests[1].data, "JumpID(\"\",\"hlp_index\")");
  EXPECT_EQ(f.help.requests[1].file, "Tintaro.hlp");
}

// The window after a run, with an output folder and a record of whether the file existed
// while the dialog was still open.
class SaveButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.calc.show();
    // The run enables both save buttons, which start disabled.
    f.calc.BitBtn1.click();
    // Called while a save dialog is still open after the user confirmed; it records whether the
    // chosen file is already on disk at that moment.
    f.dialogs.whileStillOpen = [this](const SaveDialog& dialog) {
      existedWhileOpen.push_back(std::filesystem::exists(dialog.fileName()));
    };
  }
  test::FormFixture f;
  test::TempDir out;
  std::vector<bool> existedWhileOpen;
};

TEST_F(SaveButtonTest, ScriptDialogWritesTheFileBeforeItCloses) {
  f.calc.SaveDialog1.setFileName("alt.js");
  const std::string path = out.file("neu.js");
  f.dialogs.saveAnswers.push_back(test::ScriptedDialogs::confirmWith(path, 1));
  f.calc.BitBtn3.click();
  ASSERT_EQ(f.dialogs.saveOpenings.size(), 1u);
  EXPECT_EQ(f.dialogs.saveOpenings[0].dialog, &f.calc.SaveDialog1);
  // The dialog opens with the name left from before; after confirming, the chosen path and filter
  // index are stored back in SaveDialog1.
  EXPECT_EQ(f.dialogs.saveOpenings[0].fileName, "alt.js");
  EXPECT_EQ(f.dialogs.saveOpenings[0].filterIndex, 1);
  EXPECT_FALSE(f.dialogs.saveOpenings[0].picturePreview);
  EXPECT_THAT(existedWhileOpen, ElementsAre(true));
  // The script file receives exactly the memo's text.
  EXPECT_EQ(test::readFile(path), f.calc.Memo1.text());
  EXPECT_EQ(f.calc.SaveDialog1.fileName(), path);
  EXPECT_EQ(f.calc.SaveDialog1.filterIndex(), 1);
  EXPECT_THAT(f.messages.reports, IsEmpty());
}

TEST_F(SaveButtonTest, PictureDialogAsksForThePreviewAndKeepsTheChosenFilter) {
  f.calc.SavePictureDialog1.setFileName("alt.jpg");
  const std::string path = out.file("neu.bmp");
  // Filter index 2 picks the Bitmap entry, the second in the picture dialog's filter, so the
  // written file begins with the BMP signature BM.
  f.dialogs.saveAnswers.push_back(test::ScriptedDialogs::confirmWith(path, 2));
  f.calc.BitBtn2.click();
  ASSERT_EQ(f.dialogs.saveOpenings.size(), 1u);
  EXPECT_EQ(f.dialogs.saveOpenings[0].dialog, &f.calc.SavePictureDialog1);
  EXPECT_EQ(f.dialogs.saveOpenings[0].fileName, "alt.jpg");
  // The picture dialog opens on filter 1 and asks for a picture preview, unlike the script dialog.
  EXPECT_EQ(f.dialogs.saveOpenings[0].filterIndex, 1);
  EXPECT_TRUE(f.dialogs.saveOpenings[0].picturePreview);
  EXPECT_THAT(existedWhileOpen, ElementsAre(true));
  EXPECT_EQ(test::readFile(path).substr(0, 2), "BM");
  EXPECT_EQ(f.calc.SavePictureDialog1.fileName(), path);
  EXPECT_EQ(f.calc.SavePictureDialog1.filterIndex(), 2);
}

TEST_F(SaveButtonTest, CancelKeepsNameAndFilterAndWritesNothing) {
  f.calc.SavePictureDialog1.setFileName(out.file("alt.bmp"));
  f.calc.SavePictureDialog1.setFilterIndex(2);
  f.calc.SaveDialog1.setFileName(out.file("alt.js"));
  // Two cancels, one for each dialog, used in the order the buttons are clicked.
  f.dialogs.saveAnswers = {test::ScriptedDialogs::cancel(), test::ScriptedDialogs::cancel()};
  f.calc.BitBtn2.click();
  f.calc.BitBtn3.click();
  EXPECT_EQ(f.dialogs.saveOpenings.size(), 2u);
  EXPECT_EQ(f.calc.SavePictureDialog1.fileName(), out.file("alt.bmp"));
  EXPECT_EQ(f.calc.SavePictureDialog1.filterIndex(), 2);
  EXPECT_EQ(f.calc.SaveDialog1.fileName(), out.file("alt.js"));
  EXPECT_EQ(f.calc.SaveDialog1.filterIndex(), 1);
  // Nothing is written to the output folder, and the while-open hook never runs because no file
  // was confirmed.
  EXPECT_EQ(out.listing(), "");
  EXPECT_THAT(existedWhileOpen, IsEmpty());
}

}  // namespace
}  // namespace tintaro
