#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gradient/gradient_table.h"
#include "output/script_text.h"
#include "support/case_name.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "ui/stop_entries.h"
#include "ui/unit1.h"

namespace tintaro::menu_settings_test {
namespace {

using test::FormFixture;
using test::readFile;
using test::ScriptedDialogs;
using test::writeFile;

const std::string kHeader = "Windows Registry Editor Version 5.00\r\n\r\n";
const std::string kGradientKey = "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Gradient]\r\n";
const std::string kColorsKey = "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Colors]\r\n";

// The Gradient key's part of a settings file, up to the next key or the end.
std::string gradientPart(const std::string& file) {
  const auto begin = file.find(kGradientKey);
  if (begin == std::string::npos) {
    return {};
  }
  const auto end = file.find("\r\n\r\n", begin);
  return file.substr(begin + kGradientKey.size(), end == std::string::npos
                                                      ? std::string::npos
                                                      : end + 2 - begin - kGradientKey.size());
}

// What the menu shows, in one line: the checked space, the check items, the stops.
std::string menuState(TCalc& calc) {
  std::string state = calc.sRGB1.checked() ? "sRGB" : calc.OKLab1.checked() ? "OKLab" : "OKLCH";
  state += calc.GlatterVerlauf1.checked() ? " glatt" : "";
  state += calc.Dithering1.checked() ? " dither" : "";
  for (const StopListEntry& entry : entriesFromStops(calc.gradientOptions.stops)) {
    state += " " + entry.code + "@" + entry.position;
  }
  return state;
}

struct RoundTripCase {
  std::string name;
  std::function<void(FormFixture&)> choose;
  std::string stored;
  std::string shown;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
  *out << c.name;
}

class MenuSettingsRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(MenuSettingsRoundTripTest, ChoicesAreStoredAtCloseAndComeBackAtTheNextStart) {
  const RoundTripCase& c = GetParam();
  std::string file;
  {
    FormFixture f;
    ASSERT_EQ(f.create(), "");
    c.choose(f);
    ASSERT_TRUE(f.calc.close());
    file = readFile(f.settingsFile());
    EXPECT_EQ(gradientPart(file), c.stored);
  }
  FormFixture next;
  writeFile(next.settingsFile(), file);
  ASSERT_EQ(next.create(), "");
  EXPECT_EQ(menuState(next.calc), c.shown);
  ASSERT_TRUE(next.calc.close());
  EXPECT_EQ(readFile(next.settingsFile()), file);
}

const RoundTripCase kRoundTripCases[] = {
    {"OKLab", [](FormFixture& f) { f.calc.menuClick(f.calc.OKLab1); },
     "\"Space\"=\"oklab\"\r\n\"Smooth\"=\"False\"\r\n\"Dither\"=\"False\"\r\n\"Stops\"=\"\"\r\n",
     "OKLab"},
    {"OKLCHSmoothAndStops",
     [](FormFixture& f) {
       f.calc.menuClick(f.calc.OKLCH1);
       f.calc.menuClick(f.calc.GlatterVerlauf1);
       f.dialogs.stopListAnswers.push_back(
           ScriptedDialogs::okWith({{"00ff00", "25"}, {"FFFF00", ""}}));
       f.calc.menuClick(f.calc.Farbstopps1);
     },
     "\"Space\"=\"oklch\"\r\n\"Smooth\"=\"True\"\r\n\"Dither\"=\"False\"\r\n"
     "\"Stops\"=\"00FF00@25 FFFF00\"\r\n",
     "OKLCH glatt 00FF00@25 FFFF00@"},
    {"Dithering", [](FormFixture& f) { f.calc.menuClick(f.calc.Dithering1); },
     "\"Space\"=\"srgb\"\r\n\"Smooth\"=\"False\"\r\n\"Dither\"=\"True\"\r\n\"Stops\"=\"\"\r\n",
     "sRGB dither"},
    // A user who goes back to the defaults stores them: the file holds no stale choice.
    {"ChangedAndChangedBack",
     [](FormFixture& f) {
       f.calc.menuClick(f.calc.OKLab1);
       f.calc.menuClick(f.calc.sRGB1);
     },
     "\"Space\"=\"srgb\"\r\n\"Smooth\"=\"False\"\r\n\"Dither\"=\"False\"\r\n\"Stops\"=\"\"\r\n",
     "sRGB"},
    {"NeverChanged", [](FormFixture&) {}, "", "sRGB"},
};

INSTANTIATE_TEST_SUITE_P(Choices, MenuSettingsRoundTripTest, ::testing::ValuesIn(kRoundTripCases),
                         test::CaseName());

// A file of today's program, which knows nothing of the menu, loads as it always did and, when
// nothing is chosen, is written back byte for byte.
TEST(MenuSettingsTest, AFileWithoutTheChoicesLoadsAsTodayAndStaysAsItIs) {
  std::string today;
  {
    FormFixture f;
    ASSERT_EQ(f.create(), "");
    f.calc.Edit1.setText("FF0000");
    ASSERT_TRUE(f.calc.close());
    today = readFile(f.settingsFile());
  }
  ASSERT_EQ(today.find("Gradient"), std::string::npos);
  FormFixture f;
  writeFile(f.settingsFile(), today);
  ASSERT_EQ(f.create(), "");
  EXPECT_EQ(f.calc.Edit1.text(), "FF0000");
  EXPECT_EQ(menuState(f.calc), "sRGB");
  EXPECT_TRUE(f.calc.gradientOptions.isClassic());
  EXPECT_EQ(f.calc.pictureMode, PictureMode::Table);
  ASSERT_TRUE(f.calc.close());
  EXPECT_EQ(readFile(f.settingsFile()), today);
}

// A stored list that does not read is reported as other bad values are; the start goes on
// without stops, the choices before it stay applied, and the next close stores a sound list.
TEST(MenuSettingsTest, ADamagedStopListIsReportedAndTheStartGoesOnWithoutStops) {
  FormFixture f;
  writeFile(f.settingsFile(), kHeader + kColorsKey + "\"Color_1\"=\"FF0000\"\r\n\r\n" +
                                  kGradientKey +
                                  "\"Space\"=\"oklab\"\r\n\"Stops\"=\"00FF00@5 GGGGGG\"\r\n");
  EXPECT_EQ(f.create(),
            "Gespeicherte Farbstopps 'Stops': 'GGGGGG' ist kein Farbstopp (CODE oder "
            "CODE@POSITION)");
  EXPECT_TRUE(f.calc.visible());
  EXPECT_EQ(f.calc.Edit1.text(), "FF0000");
  EXPECT_EQ(menuState(f.calc), "OKLab");
  EXPECT_TRUE(f.calc.gradientOptions.stops.empty());
  ASSERT_TRUE(f.calc.close());
  EXPECT_EQ(gradientPart(readFile(f.settingsFile())),
            "\"Space\"=\"oklab\"\r\n\"Stops\"=\"\"\r\n\"Smooth\"=\"False\"\r\n"
            "\"Dither\"=\"False\"\r\n");
}

// Like "Orientation", a text the program does not know changes nothing.
TEST(MenuSettingsTest, UnknownStoredTextsLeaveTheDefaults) {
  FormFixture f;
  writeFile(f.settingsFile(), kHeader + kGradientKey +
                                  "\"Space\"=\"OKLab\"\r\n\"Smooth\"=\"true\"\r\n"
                                  "\"Dither\"=\"ja\"\r\n");
  EXPECT_EQ(f.create(), "");
  EXPECT_EQ(menuState(f.calc), "sRGB");
  EXPECT_EQ(f.calc.pictureMode, PictureMode::Table);
}

struct JobCase {
  std::string name;
  std::vector<std::string> options;
  BlendSpace space;
  std::string firstStop;  // the code of the first stop the job mixes with
  PictureMode mode;
};

void PrintTo(const JobCase& c, std::ostream* out) {
  *out << c.name;
}

class MenuSettingsJobTest : public ::testing::TestWithParam<JobCase> {};

// A job reads the stored choices as it reads the other settings, its options win over them,
// and it never writes the settings.
TEST_P(MenuSettingsJobTest, AJobReadsTheChoicesAndItsOptionsWin) {
  const JobCase& c = GetParam();
  const std::string stored = kHeader + kGradientKey +
                             "\"Space\"=\"oklch\"\r\n\"Smooth\"=\"True\"\r\n"
                             "\"Dither\"=\"False\"\r\n\"Stops\"=\"00FF00\"\r\n";
  test::TempDir out;
  std::vector<std::string> arguments = c.options;
  for (const std::string& argument :
       {std::string("FF0000"), std::string("0000FF"), out.file("verlauf.js")}) {
    arguments.push_back(argument);
  }
  FormFixture f(arguments);
  writeFile(f.settingsFile(), stored);
  EXPECT_EQ(f.create(), "");
  EXPECT_TRUE(f.messages.reports.empty());
  EXPECT_FALSE(f.calc.visible());
  EXPECT_EQ(f.calc.gradientOptions.space, c.space);
  ASSERT_EQ(f.calc.gradientOptions.stops.size(), 1u);
  EXPECT_EQ(entriesFromStops(f.calc.gradientOptions.stops)[0].code, c.firstStop);
  EXPECT_EQ(f.calc.pictureMode, c.mode);
  // The script's array comes from the table of that space and stop.
  const GradientTable table = buildGradientTable("FF0000", "0000FF", f.calc.gradientOptions);
  EXPECT_EQ(f.calc.Memo1.lines().at(1),
            buildScriptLines(table, {"Colors", 25, false, "", 0}).at(1));
  EXPECT_EQ(readFile(f.settingsFile()), stored);
}

const JobCase kJobCases[] = {
    {"StoredChoices", {}, BlendSpace::Oklch, "00FF00", PictureMode::Smooth},
    {"SpaceOptionWins", {"--in", "srgb"}, BlendSpace::Srgb, "00FF00", PictureMode::Smooth},
    {"StopOptionWins", {"--stop", "123456"}, BlendSpace::Oklch, "123456", PictureMode::Smooth},
};

INSTANTIATE_TEST_SUITE_P(Options, MenuSettingsJobTest, ::testing::ValuesIn(kJobCases),
                         test::CaseName());

TEST(MenuSettingsJobTest, APictureModeOptionWinsOverTheStoredOne) {
  test::TempDir out;
  FormFixture f({"--dither", "FF0000", "0000FF", out.file("v.png"), "h"});
  writeFile(f.settingsFile(), kHeader + kGradientKey + "\"Smooth\"=\"True\"\r\n");
  EXPECT_EQ(f.create(), "");
  EXPECT_EQ(f.calc.pictureMode, PictureMode::Dithered);
}

}  // namespace
}  // namespace tintaro::menu_settings_test
