/*
 * Covers how the main window reads its settings when it is created and writes them when it closes,
 * using a text file in the registry export format at the fixture's settings path. Tests write that
 * file, call create, which returns the error text that left the creation handler or an empty
 * string, and then inspect the controls, or close the window and read the file back. The
 * parameterized load cases compare all twelve stored controls, taken in load order by
 * controlState, with the layout defaults plus each case's changes, so a fault shows exactly which
 * values were applied before it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/disk_events.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "ui/unit1.h"

namespace tintaro {
namespace {

using test::FormFixture;
using test::readFile;
using test::writeFile;

// A settings file as the program keeps it: the three keys, each with the lines given.
std::string settingsText(const std::string& colors, const std::string& script,
                         const std::string& picture) {
  // The header and a blank line come first; each key then follows as a section header, its value
  // lines and one closing blank line.
  std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
  const auto key = [&](const char* name, const std::string& lines) {
    // An empty argument leaves the whole key out, so such a case tests a missing key, not an empty
    // one.
    if (!lines.empty()) {
      text += std::string("[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\") + name + "]\r\n";
      text += lines + "\r\n";
    }
  };
  key("Colors", colors);
  key("JavaScript", script);
  key("Image", picture);
  return text;
}

// The file that the first close of a fresh window writes, line for line: it is what a user
// sees in a text editor, and its order keeps the diff of two saves to what changed.
TEST(SettingsTest, FirstCloseWritesAllTwelveValuesAsARegistryExport) {
  FormFixture f;
  EXPECT_EQ(f.create(), "");
  EXPECT_TRUE(f.calc.visible());
  EXPECT_TRUE(f.calc.close());
  EXPECT_FALSE(f.calc.visible());
  // A successful close hides the window and also ends the application.
  EXPECT_TRUE(f.application.terminated());
  // Each parent key appears as an empty section, then Colors, Image and JavaScript follow with the
  // defaults: 000000 twice, 220 by 1, an interval of 1 and 25 steps.
  EXPECT_EQ(readFile(f.settingsFile()),
            "Windows Registry Editor Version 5.00\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software]\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brakun]\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro]\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Colors]\r\n"
            "\"Color_1\"=\"000000\"\r\n"
            "\"Color_2\"=\"000000\"\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Image]\r\n"
            "\"Orientation\"=\"horizontal\"\r\n"
            "\"Width\"=\"220\"\r\n"
            "\"Height\"=\"1\"\r\n"
            "\"FileName\"=\"\"\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\JavaScript]\r\n"
            "\"VarName\"=\"Colors\"\r\n"
            "\"Function\"=\"False\"\r\n"
            "\"ObjName\"=\"document.bgColor\"\r\n"
            "\"Interval\"=\"1\"\r\n"
            "\"FileName\"=\"\"\r\n"
            "\"Steps\"=\"25\"\r\n"
            "\r\n");
  EXPECT_TRUE(f.messages.reports.empty());
}

TEST(SettingsTest, FirstStartKeepsTheLayoutValues) {
  FormFixture f;
  EXPECT_EQ(f.create(), "");
  EXPECT_EQ(f.calc.Edit1.text(), "000000");
  EXPECT_EQ(f.calc.Edit3.text(), "Colors");
  EXPECT_EQ(f.calc.SpinEdit2.text(), "220");
  EXPECT_TRUE(f.calc.RadioButton1.checked());
  EXPECT_TRUE(f.calc.Memo1.lines().empty());
  // Without a settings file the controls keep their designed values, and the two save buttons stay
  // disabled until a generation run.
  EXPECT_TRUE(f.calc.BitBtn1.enabled());
  EXPECT_FALSE(f.calc.BitBtn2.enabled());
  EXPECT_FALSE(f.calc.BitBtn3.enabled());
  EXPECT_EQ(f.calc.BatchMode, BatchJob::None);
  EXPECT_EQ(f.calc.PickTarget, PickedEdit::Edit1);
  EXPECT_EQ(f.calc.OrientationFlag, Orientation::Horizontal);
}

// Every value a user can set comes back at the next start, the vertical pair included.
TEST(SettingsTest, StoredSettingsComeBackExactlyAsSaved) {
  FormFixture first;
  ASSERT_EQ(first.create(), "");
  // The user* calls change the controls the way input does; setText, used in a later test, can set
  // text a user could not type.
  first.calc.Edit1.userSetText("FF8000");
  first.calc.Edit2.userSetText("0000ff");
  first.calc.Edit3.userSetText("Farben");
  first.calc.CheckBox1.userToggle();
  first.calc.Edit4.userSetText("document.body.style.color");
  first.calc.SpinEdit4.userSetText("250");
  first.calc.SpinEdit1.userSetText("50");
  first.calc.RadioButton2.userClick();
  first.calc.SpinEdit2.userSetText("20");
  first.calc.SpinEdit3.userSetText("300");
  first.calc.SaveDialog1.setFileName("/home/web/farben.js");
  // Quotes and a backslash in the picture name check that the stored string is escaped on save and
  // read back unchanged.
  first.calc.SavePictureDialog1.setFileName("/home/web/\"verlauf\" \\ 1.bmp");
  ASSERT_TRUE(first.calc.close());

  FormFixture second;
  // Each fixture has its own settings path, so the first file is copied to where the second window
  // looks.
  writeFile(second.settingsFile(), readFile(first.settingsFile()));
  ASSERT_EQ(second.create(), "");
  const TCalc& c = second.calc;
  EXPECT_EQ(c.Edit1.text(), "FF8000");
  // The panel colour holds the bytes in the opposite order to the code: FF8000 shows as 0x0080FF
  // and 0000ff as 0xFF0000, so lower-case digits convert too.
  EXPECT_EQ(c.Panel1.color(), TColor{0x0080FF});
  EXPECT_EQ(c.Edit2.text(), "0000ff");
  EXPECT_EQ(c.Panel2.color(), TColor{0xFF0000});
  EXPECT_EQ(c.Edit3.text(), "Farben");
  EXPECT_TRUE(c.CheckBox1.checked());
  // With the function checkbox on, the group caption names the function and Edit4 is enabled with
  // the normal window colour.
  EXPECT_EQ(c.GroupBox5.caption(), "JavaScript (Array + Farbänderungsfunktion)");
  EXPECT_TRUE(c.Edit4.enabled());
  EXPECT_EQ(c.Edit4.color(), clWindow);
  EXPECT_EQ(c.Edit4.text(), "document.body.style.color");
  EXPECT_EQ(c.SpinEdit4.text(), "250");
  EXPECT_EQ(c.SpinEdit1.text(), "50");
  EXPECT_TRUE(c.RadioButton2.checked());
  EXPECT_FALSE(c.RadioButton1.checked());
  EXPECT_EQ(c.OrientationFlag, Orientation::Vertical);
  EXPECT_EQ(c.SpinEdit2.text(), "20");
  EXPECT_EQ(c.SpinEdit3.text(), "300");
  EXPECT_EQ(c.SaveDialog1.fileName(), "/home/web/farben.js");
  EXPECT_EQ(c.SavePictureDialog1.fileName(), "/home/web/\"verlauf\" \\ 1.bmp");
  // Loading writes the controls, so Start is enabled whatever was loaded; saving waits for a
  // generation run.
  EXPECT_TRUE(c.BitBtn1.enabled());
  EXPECT_FALSE(c.BitBtn2.enabled());
  EXPECT_TRUE(second.messages.reports.empty());
}

// One load case: name labels the test through CaseName, each of the three strings holds the value
// lines of one key and leaves that key out when empty, and error is the text that create must
// return.
struct LoadCase {
  std::string name;
  std::string colors;
  std::string script;
  std::string picture;
  std::string error;  // what leaves the creation handler
  // The controls afterwards, each as "control=value" in the order of the load.
  std::vector<std::string> expected;
};

// Reads back the twelve controls the settings cover, in the order the load writes them: the Colors
// values, then the JavaScript ones through SpinEdit1, then the Image ones; RadioButton2 alone
// stands for the orientation.
std::vector<std::string> controlState(const TCalc& c) {
  return {"Edit1=" + c.Edit1.text(),
          "Edit2=" + c.Edit2.text(),
          "Edit3=" + c.Edit3.text(),
          std::string("CheckBox1=") + (c.CheckBox1.checked() ? "on" : "off"),
          "Edit4=" + c.Edit4.text(),
          "SpinEdit4=" + c.SpinEdit4.text(),
          "SaveDialog1=" + c.SaveDialog1.fileName(),
          "SpinEdit1=" + c.SpinEdit1.text(),
          std::string("RadioButton2=") + (c.RadioButton2.checked() ? "on" : "off"),
          "SpinEdit2=" + c.SpinEdit2.text(),
          "SpinEdit3=" + c.SpinEdit3.text(),
          "SavePictureDialog1=" + c.SavePictureDialog1.fileName()};
}

// Starts from the designed values and replaces each entry whose control a change names;
// layoutWith({"SpinEdit1=256"}) differs from the defaults only in the steps.
std::vector<std::string> layoutWith(std::vector<std::string> changes) {
  std::vector<std::string> state = {
      "Edit1=000000",           "Edit2=000000",  "Edit3=Colors", "CheckBox1=off",
      "Edit4=document.bgColor", "SpinEdit4=1",   "SaveDialog1=", "SpinEdit1=25",
      "RadioButton2=off",       "SpinEdit2=220", "SpinEdit3=1",  "SavePictureDialog1="};
  for (const auto& change : changes) {
    // The prefix keeps the '=' so that only the exact control name matches; a change without '='
    // gives an empty prefix, which would replace every entry.
    const auto control = change.substr(0, change.find('=') + 1);
    for (auto& entry : state) {
      if (entry.rfind(control, 0) == 0) {
        entry = change;
      }
    }
  }
  return state;
}

class SettingsLoadTest : public ::testing::TestWithParam<LoadCase> {};

// Values before the fault stay applied and none after it are, which the full twelve-entry
// comparison shows.
TEST_P(SettingsLoadTest, AppliesStoredValuesUpToTheFirstFault) {
  const LoadCase& c = GetParam();
  FormFixture f;
  writeFile(f.settingsFile(), settingsText(c.colors, c.script, c.picture));
  EXPECT_EQ(f.create(), c.error);
  EXPECT_EQ(controlState(f.calc), c.expected);
  // However the load ended, the window is there for the user.
  EXPECT_TRUE(f.calc.visible());
}

// The interval abc is the fault here: the variable name, function flag and object name before it
// are applied, while the file name and steps after it are not.
const std::string kFullScript =
    "\"VarName\"=\"Farben\"\r\n\"Function\"=\"True\"\r\n\"ObjName\"=\"window.status\"\r\n"
    "\"Interval\"=\"abc\"\r\n\"FileName\"=\"a.js\"\r\n\"Steps\"=\"50\"\r\n";
// Every value here would change a control, so a case that includes this key shows whether the load
// got that far.
const std::string kFullPicture =
    "\"Orientation\"=\"horizontal\"\r\n\"Width\"=\"30\"\r\n\"Height\"=\"40\"\r\n"
    "\"FileName\"=\"b.jpg\"\r\n";

// Conversions follow the stored text strictly: only True turns the function on, only lower-case
// vertical sets the orientation, a leading space or a $ hex prefix converts while a trailing space
// fails, and 300 steps are clamped to 256; in the width case the orientation is already applied,
// giving 3 by 220, before the number type stops the load.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLoadTest,
    ::testing::Values(
        LoadCase{"LowerCaseTrueLeavesTheFunctionOff", "", "\"Function\"=\"true\"\r\n", "", "",
                 layoutWith({})},
        LoadCase{"OrientationOtherThanVerticalIsHorizontal", "", "",
                 "\"Orientation\"=\"Horizontal\"\r\n", "", layoutWith({})},
        LoadCase{"CapitalVerticalIsHorizontal", "", "", "\"Orientation\"=\"Vertical\"\r\n", "",
                 layoutWith({})},
        LoadCase{"StepsAboveTheRangeAreClamped", "", "\"Steps\"=\"300\"\r\n", "", "",
                 layoutWith({"SpinEdit1=256"})},
        LoadCase{"LeadingSpaceConverts", "", "\"Steps\"=\" 40\"\r\n", "", "",
                 layoutWith({"SpinEdit1=40"})},
        LoadCase{"TrailingSpaceFails", "", "\"Steps\"=\"40 \"\r\n", "\"Width\"=\"30\"\r\n",
                 "'40 ' ist kein gültiger Integerwert", layoutWith({})},
        LoadCase{"HexadecimalNumberConverts", "", "", "\"Height\"=\"$10\"\r\n", "",
                 layoutWith({"SpinEdit3=16"})},
        LoadCase{"EmptyValuesAreNotApplied", "\"Color_1\"=\"\"\r\n",
                 "\"VarName\"=\"\"\r\n\"ObjName\"=\"\"\r\n\"FileName\"=\"\"\r\n", "", "",
                 layoutWith({})},
        LoadCase{"EightCharacterCodeIsKeptWhole", "\"Color_1\"=\"FF00FF00\"\r\n", "", "", "",
                 layoutWith({"Edit1=FF00FF00"})},
        LoadCase{"TextAfterAZeroIsCut", "\"Color_1\"=hex(1):41,00,42,00,00,00,43,00,00,00\r\n", "",
                 "", "", layoutWith({"Edit1=AB"})},
        LoadCase{"ExpandableStringIsText",
                 "\"Color_2\"=hex(2):31,00,32,00,33,00,34,00,35,00,36,00,00,00\r\n", "", "", "",
                 layoutWith({"Edit2=123456"})},
        LoadCase{"CodeThatDoesNotConvertStopsAfterItIsWritten",
                 "\"Color_1\"=\"GGGGGG\"\r\n\"Color_2\"=\"00FF00\"\r\n", kFullScript, "",
                 "'$00GGGGGG' ist kein gültiger Integerwert", layoutWith({"Edit1=GGGGGG"})},
        LoadCase{"IntervalThatDoesNotConvertStopsTheLoad",
                 "\"Color_1\"=\"FF0000\"\r\n\"Color_2\"=\"0000FF\"\r\n", kFullScript, kFullPicture,
                 "'abc' ist kein gültiger Integerwert",
                 layoutWith({"Edit1=FF0000", "Edit2=0000FF", "Edit3=Farben", "CheckBox1=on",
                             "Edit4=window.status"})},
        LoadCase{"WidthAsANumberIsNoText", "", "",
                 "\"Orientation\"=\"vertical\"\r\n\"Width\"=dword:00000014\r\n"
                 "\"Height\"=\"5\"\r\n\"FileName\"=\"c.jpg\"\r\n",
                 "Ungültiger Datentyp für 'Width'",
                 layoutWith({"RadioButton2=on", "SpinEdit2=3", "SpinEdit3=220"})},
        LoadCase{"VerticalWithoutSizeExchangesTheLayoutPair", "", "",
                 "\"Orientation\"=\"vertical\"\r\n", "",
                 layoutWith({"RadioButton2=on", "SpinEdit2=3", "SpinEdit3=220"})},
        LoadCase{"VerticalWithStoredSizeKeepsIt", "", "",
                 "\"Orientation\"=\"vertical\"\r\n\"Width\"=\"20\"\r\n\"Height\"=\"300\"\r\n", "",
                 layoutWith({"RadioButton2=on", "SpinEdit2=20", "SpinEdit3=300"})},
        LoadCase{"ForeignValuesAndKeysAreIgnored", "\"Other\"=\"x\"\r\n",
                 "\"Steps\"=\"30\"\r\n\"Unknown\"=dword:00000001\r\n", "", "",
                 layoutWith({"SpinEdit1=30"})}),
    test::CaseName());

TEST(SettingsTest, FailedLoadIsReportedAfterTheWindowIsShownAndTheFaultyValueHealsAtClose) {
  FormFixture f;
  writeFile(f.settingsFile(), settingsText("", "\"Interval\"=\"abc\"\r\n", ""));
  bool shownBeforeTheError = false;
  try {
    // FormCreate is called directly so that the load error leaves it as an exception, and
    // visibility is read inside the handler to prove the window was shown before the error.
    f.calc.FormCreate();
  } catch (const std::exception&) {
    shownBeforeTheError = f.calc.visible();
  }
  EXPECT_TRUE(shownBeforeTheError);
  EXPECT_EQ(f.calc.BatchMode, BatchJob::None);
  ASSERT_TRUE(f.calc.close());
  // The interval field never took abc, so the close writes its own value 1 and the file is healed.
  EXPECT_NE(readFile(f.settingsFile()).find("\"Interval\"=\"1\"\r\n"), std::string::npos);
}

// What the user leaves in the fields is stored as the fields read it.
TEST(SettingsTest, CloseStoresWhatTheFieldsRead) {
  FormFixture f;
  ASSERT_EQ(f.create(), "");
  f.calc.SpinEdit2.userSetText("abc");    // reads as the minimum
  f.calc.SpinEdit3.userSetText("12000");  // typed, not yet clamped
  f.calc.Edit3.userSetText("");           // emptied
  f.calc.Edit1.setText("ABCDEF12");       // longer than a user could type
  ASSERT_TRUE(f.calc.close());
  const std::string text = readFile(f.settingsFile());
  // Each line is searched together with its CRLF, so a value cannot match the start of a longer
  // one.
  for (const char* line : {"\"Width\"=\"3\"", "\"Height\"=\"12000\"", "\"VarName\"=\"\"",
                           "\"Color_1\"=\"ABCDEF12\"", "\"Function\"=\"False\""}) {
    EXPECT_NE(text.find(std::string(line) + "\r\n"), std::string::npos) << line;
  }

  // An emptied name comes back with its layout value; the typed height is clamped now.
  FormFixture next;
  writeFile(next.settingsFile(), text);
  ASSERT_EQ(next.create(), "");
  // Empty stored values are not applied, so the emptied name comes back as Colors; the 12000 is
  // clamped to the maximum 9999 on load, and the width stored as 3 stays 3.
  EXPECT_EQ(next.calc.Edit3.text(), "Colors");
  EXPECT_EQ(next.calc.SpinEdit3.text(), "9999");
  EXPECT_EQ(next.calc.SpinEdit2.text(), "3");
}

// A close is one replacement of the settings file: a crash at any moment leaves the file of
// the last close or that of this one, never the colours of one with the names of the other.
TEST(SettingsTest, CloseReplacesTheFileOnceWithAllItsValues) {
  FormFixture f;
  writeFile(f.settingsFile(),
            settingsText("\"Color_1\"=\"FF0000\"\r\n", "\"VarName\"=\"Alt\"\r\n", ""));
  ASSERT_EQ(f.create(), "");
  f.calc.Edit1.userSetText("00FF00");
  f.calc.Edit3.userSetText("Neu");
  std::vector<std::string> states;  // what the file held after each rename onto it
  {
    test::DiskEventRecorder recorder;
    // The recorder calls back after each rename; a rename onto the settings path captures the file
    // as it stood at that moment.
    recorder.afterRename = [&](const std::string& to) {
      // The recorder reports the target as a resolved path, so the settings path is resolved
      // before comparing.
      if (to == test::resolvedPath(f.settingsFile())) {
        states.push_back(readFile(f.settingsFile()));
      }
    };
    ASSERT_TRUE(f.calc.close());
  }
  // There is exactly one rename onto the file, and it already holds the new names and the
  // untouched values, so no partial file was ever in place.
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0], readFile(f.settingsFile()));
  for (const char* line :
       {"\"Color_1\"=\"00FF00\"", "\"VarName\"=\"Neu\"", "\"Orientation\"=\"horizontal\""}) {
    EXPECT_NE(states[0].find(line), std::string::npos) << line;
  }
}

// A save that cannot write keeps the window open; the next close tries again.
TEST(SettingsTest, FailedSaveKeepsTheWindowOpenUntilACloseSucceeds) {
  FormFixture f;
  // A file named blocked stands where a folder of the settings path must be created, so writing
  // the settings fails.
  f.application.setSettingsFile(f.settingsDir.file("blocked/Brakun/Tintaro.reg"));
  writeFile(f.settingsDir.file("blocked"), "a file where the folder should be");
  ASSERT_EQ(f.create(), "");
  // After the failure the close asks one question; the recorded answer No refuses the close, which
  // keeps the window up and the application running.
  f.messages.answers = {false};
  EXPECT_FALSE(f.calc.close());
  EXPECT_TRUE(f.calc.visible());
  EXPECT_FALSE(f.application.terminated());
  ASSERT_EQ(f.messages.reports.size(), 1u);
  EXPECT_EQ(f.messages.reports[0].caption, "Tintaro - Farbverlaufsrechner");
  // The report names Color_1, the first value written.
  EXPECT_EQ(f.messages.reports[0].text, "Konnte Daten für 'Color_1' nicht setzen.");
  EXPECT_EQ(f.messages.questions.size(), 1u);

  // Once the obstacle is gone, the next close succeeds without asking again, creates the folders
  // and writes the defaults.
  ASSERT_EQ(::unlink(f.settingsDir.file("blocked").c_str()), 0);
  EXPECT_TRUE(f.calc.close());
  EXPECT_EQ(f.messages.questions.size(), 1u);
  EXPECT_TRUE(f.application.terminated());
  EXPECT_NE(readFile(f.settingsDir.file("blocked/Brakun/Tintaro.reg")).find("\"Steps\"=\"25\""),
            std::string::npos);
}

// A damaged file costs nothing: the load applies none of it, the window opens, and the first
// save keeps the damaged file beside the new one.
TEST(SettingsTest, DamagedFileIsReportedAndKeptAsBackupAtTheFirstSave) {
  FormFixture f;
  const std::string damaged =
      settingsText("\"Color_1\"=\"FF0000\"\r\n", "", "") + "\"Color_2\"=nonsense\r\n";
  writeFile(f.settingsFile(), damaged);
  const std::string error = f.create();
  EXPECT_NE(error.find(f.settingsFile()), std::string::npos) << error;
  EXPECT_NE(error.find("Zeile 6"), std::string::npos) << error;
  // Color_1 stood before the fault yet is not applied: a damaged file applies nothing.
  EXPECT_EQ(f.calc.Edit1.text(), "000000");
  EXPECT_TRUE(f.calc.visible());

  ASSERT_TRUE(f.calc.close());
  // The first save keeps the damaged text as .bak beside the new file, and this counts as no
  // failure, as the empty reports show.
  EXPECT_EQ(readFile(f.settingsFile() + ".bak"), damaged);
  EXPECT_NE(readFile(f.settingsFile()).find("\"Color_1\"=\"000000\""), std::string::npos);
  EXPECT_TRUE(f.messages.reports.empty());
}

TEST(SettingsTest, UnreadableFileIsReportedAndNeverTreatedAsEmpty) {
  FormFixture f;
  // A folder at the settings path cannot be read as a file, so create returns an error that names
  // the path.
  ASSERT_EQ(::mkdir(f.settingsFile().c_str(), 0755), 0);
  const std::string error = f.create();
  EXPECT_NE(error.find(f.settingsFile()), std::string::npos) << error;
  f.messages.answers = {false};
  // The close then fails like any write failure, and the recorded answer No keeps the window open.
  EXPECT_FALSE(f.calc.close());
  EXPECT_EQ(f.messages.reports.at(0).text, "Konnte Daten für 'Color_1' nicht setzen.");
}

// Keys and values that belong to no control of the window survive every save.
TEST(SettingsTest, SaveKeepsWhatTheProgramDoesNotOwn) {
  FormFixture f;
  writeFile(f.settingsFile(),
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Colors]\r\n"
            "\"Color_1\"=\"FF0000\"\r\n\"Palette\"=hex:01,02,03\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brakun\\Other]\r\n\"Setting\"=dword:0000002a\r\n");
  ASSERT_EQ(f.create(), "");
  f.calc.Edit1.userSetText("00FF00");
  ASSERT_TRUE(f.calc.close());
  const std::string text = readFile(f.settingsFile());
  for (const char* line :
       {"\"Color_1\"=\"00FF00\"", "\"Palette\"=hex:01,02,03", "\"Setting\"=dword:0000002a",
        "[HKEY_CURRENT_USER\\Software\\Brakun\\Other]"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

// Settings on /dev/null, the usual way to run without them: the start reports nothing, every
// close succeeds, and nothing appears beside the settings path.
TEST(SettingsTest, SettingsOnTheNullDeviceStartAndCloseCleanly) {
  FormFixture f;
  // A link to /dev/null reads as empty, so create finds no values and the layout values stay.
  ASSERT_EQ(::symlink("/dev/null", f.settingsFile().c_str()), 0);
  EXPECT_EQ(f.create(), "");
  EXPECT_EQ(f.calc.Edit3.text(), "Colors");
  EXPECT_TRUE(f.calc.close());
  EXPECT_TRUE(f.application.terminated());
  EXPECT_TRUE(f.messages.reports.empty());
  // The settings folder lists only the settings name: the close leaves no backup or temporary file
  // beside it.
  EXPECT_EQ(f.settingsDir.listing(), "Tintaro.reg");
}

}  // namespace
}  // namespace tintaro
