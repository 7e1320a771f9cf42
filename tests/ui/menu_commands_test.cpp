/*
 * Drives the main window's menu items through a test fixture with scripted dialogs, captured
 * messages and a clipboard, and checks what each item leaves behind: the gradient options, picture
 * mode, Start button, clipboard text and saved stylesheet files. Parameterised cases pair an
 * action on a fixture with the state it must produce. PrintTo prints only a case's name, so
 * failures show the case and not its fields. Dialog answers are queued on the fixture before the
 * click that opens the dialog. Several expected values are recomputed from the gradient engine and
 * the stylesheet job.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gradient/gradient_table.h"
#include "output/css_text.h"
#include "support/case_name.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "ui/css_job.h"
#include "ui/unit1.h"

namespace tintaro::menu_commands_test {
namespace {

using test::FormFixture;
using test::ScriptedDialogs;

// The user chooses an item in the window's menu.
void choose(TCalc& calc, MenuItem& item) {
  // An ASSERT in a void helper ends only this helper on failure, so the calling test keeps running
  // and later expectations may add follow-on failures.
  ASSERT_TRUE(calc.menuClick(item));
}

// A window after a Start, so that Start is disabled and a change shows by enabling it.
void startWith(FormFixture& f, const std::string& first, const std::string& second) {
  f.calc.Edit1.setText(first);
  f.calc.Edit2.setText(second);
  // One Start from the two codes disables the Start button, and the ASSERT below checks this, so
  // every case measures its change from a disabled button.
  f.calc.BitBtn1Click();
  ASSERT_FALSE(f.calc.BitBtn1.enabled());
}

// One menu scenario: act performs clicks and queues answers on a started window, and space, the
// stop count, mode and startEnabled are the state expected afterwards.
struct ChoiceCase {
  std::string name;
  std::function<void(FormFixture&)> act;
  BlendSpace space;
  std::size_t stops;
  PictureMode mode;
  bool startEnabled;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << c.name;
}

class MenuChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(MenuChoiceTest, ChangesTheModelAndEnablesStartOnlyForAChange) {
  const ChoiceCase& c = GetParam();
  FormFixture f;
  // Every case starts from red to blue, and the cases that change nothing expect sRGB, no stops
  // and the table mode.
  startWith(f, "FF0000", "0000FF");
  c.act(f);
  EXPECT_EQ(f.calc.gradientOptions.space, c.space);
  EXPECT_EQ(f.calc.gradientOptions.stops.size(), c.stops);
  EXPECT_EQ(f.calc.pictureMode, c.mode);
  // For example, OKLab, then Start, then sRGB ends with Start enabled, because sRGB differs from
  // the OKLab that the last Start used.
  EXPECT_EQ(f.calc.BitBtn1.enabled(), c.startEnabled);
  // No case may produce a report, including the cancelled and disabled ones.
  EXPECT_TRUE(f.messages.reports.empty());
  // Exactly one space is checked, and it is the one the next Start uses.
  const int checked = f.calc.sRGB1.checked() + f.calc.OKLab1.checked() + f.calc.OKLCH1.checked();
  EXPECT_EQ(checked, 1);
}

// These cases expect Start to stay disabled: choosing the sRGB that is already checked, cancelling
// the stop dialog, confirming it with the same empty list, and clicking a disabled item.
const ChoiceCase kChoiceCases[] = {
    {"OKLab", [](FormFixture& f) { choose(f.calc, f.calc.OKLab1); }, BlendSpace::Oklab, 0,
     PictureMode::Table, true},
    {"OKLCH", [](FormFixture& f) { choose(f.calc, f.calc.OKLCH1); }, BlendSpace::Oklch, 0,
     PictureMode::Table, true},
    {"sRGBAgainChangesNothing", [](FormFixture& f) { choose(f.calc, f.calc.sRGB1); },
     BlendSpace::Srgb, 0, PictureMode::Table, false},
    {"OKLabThenSRGB",
     [](FormFixture& f) {
       choose(f.calc, f.calc.OKLab1);
       // This Start takes OKLab as its model, so the switch back to sRGB afterwards counts as a
       // change.
       f.calc.BitBtn1Click();
       choose(f.calc, f.calc.sRGB1);
     },
     BlendSpace::Srgb, 0, PictureMode::Table, true},
    {"Smooth", [](FormFixture& f) { choose(f.calc, f.calc.GlatterVerlauf1); }, BlendSpace::Srgb, 0,
     PictureMode::Smooth, true},
    {"Dithering", [](FormFixture& f) { choose(f.calc, f.calc.Dithering1); }, BlendSpace::Srgb, 0,
     PictureMode::Dithered, true},
    {"DitheringOverSmooth",
     [](FormFixture& f) {
       choose(f.calc, f.calc.GlatterVerlauf1);
       // Dithering replaces the smooth mode and is not added to it: the case expects the single
       // mode Dithered.
       choose(f.calc, f.calc.Dithering1);
     },
     BlendSpace::Srgb, 0, PictureMode::Dithered, true},
    {"SmoothOnAndOffAgain",
     [](FormFixture& f) {
       choose(f.calc, f.calc.GlatterVerlauf1);
       // A second click on the smooth item returns the mode to Table, and the expectation still
       // keeps Start enabled.
       choose(f.calc, f.calc.GlatterVerlauf1);
     },
     BlendSpace::Srgb, 0, PictureMode::Table, true},
    {"StopsConfirmed",
     [](FormFixture& f) {
       // Two stops, the first at 25 and the second with an empty position, and the first code in
       // lower case; only their count, 2, is checked here.
       f.dialogs.stopListAnswers.push_back(
           ScriptedDialogs::okWith({{"00FF00", "25"}, {"ffff00", ""}}));
       choose(f.calc, f.calc.Farbstopps1);
     },
     BlendSpace::Srgb, 2, PictureMode::Table, true},
    {"StopsCancelled",
     [](FormFixture& f) {
       // The scripted answer adds an entry and then cancels by returning false, so the added entry
       // must not reach the model.
       f.dialogs.stopListAnswers.push_back([](StopListDialog& dialog) {
         dialog.addEntry();
         return false;
       });
       choose(f.calc, f.calc.Farbstopps1);
     },
     BlendSpace::Srgb, 0, PictureMode::Table, false},
    {"StopsUnchangedAtOK",
     [](FormFixture& f) {
       // Confirming an empty list when no stops exist leaves the model equal to the last Start's,
       // so Start stays disabled.
       f.dialogs.stopListAnswers.push_back(ScriptedDialogs::okWith({}));
       choose(f.calc, f.calc.Farbstopps1);
     },
     BlendSpace::Srgb, 0, PictureMode::Table, false},
    {"DisabledItemDoesNothing",
     [](FormFixture& f) {
       // choose asserts that menuClick returns true even for the disabled item, and the model must
       // stay untouched.
       f.calc.OKLab1.enabled = false;
       choose(f.calc, f.calc.OKLab1);
     },
     BlendSpace::Srgb, 0, PictureMode::Table, false},
};

INSTANTIATE_TEST_SUITE_P(Items, MenuChoiceTest, ::testing::ValuesIn(kChoiceCases),
                         test::CaseName());

// Start mixes in the chosen space, with the stops, so the preview and the array follow them.
TEST(MenuStartTest, StartUsesTheChosenSpaceAndStops) {
  FormFixture f;
  f.calc.Edit1.setText("FF0000");
  f.calc.Edit2.setText("0000FF");
  // The space and the stops are both chosen before Start, so this single Start must mix with both.
  choose(f.calc, f.calc.OKLab1);
  f.dialogs.stopListAnswers.push_back(ScriptedDialogs::okWith({{"00FF00", "50"}}));
  choose(f.calc, f.calc.Farbstopps1);
  f.calc.BitBtn1Click();
  GradientOptions options;
  options.space = BlendSpace::Oklab;
  // One green stop at 0.5: the dialog's position "50" is a percentage and is read as a fraction of
  // the run.
  options.stops = {{{0, 255, 0}, 0.5}};
  const GradientTable expected = buildGradientTable("FF0000", "0000FF", options);
  // The sampled columns span the table from the first entry to the last, and the preview's row 0
  // pixel at column j must equal table entry j.
  for (const int column : {0, 64, 128, 200, 255}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(f.calc.Image1.picture()->pixel(column, 0), html2Color(expected.entry(column)));
  }
  // If the options were ignored, entry 64 would equal the default table's entry and this check
  // would fail, so the test cannot pass without the options.
  EXPECT_NE(expected.entry(64), buildGradientTable("FF0000", "0000FF").entry(64));
}

// The stop list dialog opens with the stops as they stand, in the form they were confirmed.
TEST(MenuStartTest, StopDialogShowsTheCurrentStops) {
  FormFixture f;
  f.dialogs.stopListAnswers.push_back(
      ScriptedDialogs::okWith({{"00ff00", "33.30%"}, {"123456", ""}}));
  choose(f.calc, f.calc.Farbstopps1);
  choose(f.calc, f.calc.Farbstopps1);
  ASSERT_EQ(f.dialogs.stopListOpenings.size(), 2u);
  // The first opening sees no stops, because none exist before the first confirm.
  EXPECT_TRUE(f.dialogs.stopListOpenings[0].empty());
  // The second opening shows the stored form rather than the typed one: codes in upper case, and
  // "33.30%" becomes "33.3".
  EXPECT_EQ(f.dialogs.stopListOpenings[1],
            (std::vector<StopListEntry>{{"00FF00", "33.3"}, {"123456", ""}}));
}

// A bad entry keeps the dialog open with its error; the stops stay as they were.
TEST(MenuStartTest, RefusedStopsChangeNothing) {
  FormFixture f;
  // 101 lies outside 0 to 100, so the whole list is refused.
  f.dialogs.stopListAnswers.push_back(ScriptedDialogs::okWith({{"00FF00", "101"}}));
  choose(f.calc, f.calc.Farbstopps1);
  EXPECT_TRUE(f.calc.gradientOptions.stops.empty());
  ASSERT_EQ(f.messages.reports.size(), 1u);
  EXPECT_EQ(f.messages.reports[0].text,
            "Farbstopp 1, Position '101': eine Position ist eine Zahl von 0 bis 100 oder leer.");
  // The dialog keeps the fault, pointing at the position field of the stop.
  ASSERT_TRUE(f.calc.StopListDialog1.fault().has_value());
  EXPECT_EQ(f.calc.StopListDialog1.fault()->field(), StopField::Position);
}

// item is a pointer to a TCalc menu item member and is applied with .* to each fixture's window.
// expected is a function because some texts depend on the window after prepare has run.
struct CopyCase {
  std::string name;
  std::function<void(FormFixture&)> prepare;
  MenuItem TCalc::*item;
  std::function<std::string(FormFixture&)> expected;
};

void PrintTo(const CopyCase& c, std::ostream* out) {
  *out << c.name;
}

class MenuCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(MenuCopyTest, PutsThePlainTextOnTheClipboard) {
  const CopyCase& c = GetParam();
  FormFixture f;
  f.calc.FormCreate();
  f.calc.Edit1.setText("FF0000");
  f.calc.Edit2.setText("0000ff");
  // SpinEdit1 set to 5 matches the five codes that the Farbcodes1 case expects.
  f.calc.SpinEdit1.setValue(5);
  c.prepare(f);
  choose(f.calc, f.calc.*c.item);
  // Each choice writes to the clipboard exactly once. The JavaScript case with no Start also
  // writes once, with an empty string.
  ASSERT_EQ(f.clipboard.texts.size(), 1u);
  EXPECT_EQ(f.clipboard.texts[0], c.expected(f));
}

// The stylesheet job's own text for a file named verlauf.css, computed independently of the
// menu from the engine.
std::string cssFor(const std::string& first, const std::string& second,
                   const GradientOptions& options, bool vertical) {
  // Each of the kGradientSize table entries goes through html2Color and is split into red, green
  // and blue, so the job gets the engine's own colours.
  CssGradient gradient;
  const GradientTable table = buildGradientTable(first, second, options);
  for (int j = 0; j < kGradientSize; ++j) {
    const TColor color = html2Color(table.entry(j));
    gradient.colors[static_cast<std::size_t>(j)] = {redOf(color), greenOf(color), blueOf(color)};
  }
  // placeStops gets the two ends' table colours and the stops as they stand, including stops
  // without a position.
  gradient.stops = placeStops(tableColor(first), options.stops, tableColor(second));
  gradient.space = options.space;
  gradient.vertical = vertical;
  return buildStylesheet("verlauf", gradient);
}

// The colour code case expects upper-case codes, each ending in a newline, although Edit2 was
// typed in lower case.
const CopyCase kCopyCases[] = {
    {"CssHorizontal", [](FormFixture&) {}, &TCalc::CSS1,
     [](FormFixture&) { return cssFor("FF0000", "0000ff", {}, false); }},
    {"CssVerticalOklchWithAStop",
     [](FormFixture& f) {
       // RadioButton2 selects the vertical direction, which the expectation matches with vertical
       // set to true.
       f.calc.RadioButton2.check();
       choose(f.calc, f.calc.OKLCH1);
       f.dialogs.stopListAnswers.push_back(ScriptedDialogs::okWith({{"00FF00", ""}}));
       choose(f.calc, f.calc.Farbstopps1);
     },
     &TCalc::CSS1,
     [](FormFixture&) {
       GradientOptions options;
       options.space = BlendSpace::Oklch;
       // A stop confirmed with an empty position appears in the options as std::nullopt.
       options.stops = {{{0, 255, 0}, std::nullopt}};
       return cssFor("FF0000", "0000ff", options, true);
     }},
    {"JavaScriptAsItStandsWithEdits",
     [](FormFixture& f) {
       f.calc.BitBtn1Click();
       // The memo is edited after Start, so the copy must take the memo as it now stands and not
       // regenerate it.
       f.calc.Memo1.append("// eigene Zeile");
     },
     &TCalc::JavaScript1,
     [](FormFixture& f) {
       std::string text;
       for (const std::string& line : f.calc.Memo1.lines()) {
         // Every line ends in a newline, including the last.
         text += line + "\n";
       }
       EXPECT_NE(text.find("// eigene Zeile\n"), std::string::npos);
       return text;
     }},
    {"JavaScriptBeforeAnyStartIsEmpty", [](FormFixture&) {}, &TCalc::JavaScript1,
     [](FormFixture&) { return std::string(); }},
    {"ColourCodesOfTheArray", [](FormFixture&) {}, &TCalc::Farbcodes1,
     [](FormFixture&) { return std::string("#FF0000\n#BF0040\n#7F0080\n#3F00C0\n#0000FF\n"); }},
};

INSTANTIATE_TEST_SUITE_P(Items, MenuCopyTest, ::testing::ValuesIn(kCopyCases), test::CaseName());

TEST(MenuCopyErrorTest, AColourCodeThatIsNotHexadecimalIsReportedAndCopiesNothing) {
  // Both items must read the codes as hexadecimal numbers, so each gets a fresh fixture and must
  // fail the same way.
  for (MenuItem TCalc::*item : {&TCalc::CSS1, &TCalc::Farbcodes1}) {
    FormFixture f;
    f.calc.FormCreate();
    f.calc.Edit2.setText("GG0000");
    // Clearing the reports after FormCreate means the count below measures the click alone.
    f.messages.reports.clear();
    // The click returns false when it reports an error.
    EXPECT_FALSE(f.calc.menuClick(f.calc.*item));
    ASSERT_EQ(f.messages.reports.size(), 1u);
    EXPECT_EQ(f.messages.reports[0].text, "'$000000GG' ist kein gültiger Integerwert.");
    EXPECT_TRUE(f.clipboard.texts.empty());
  }
}

// A window without a clipboard (none loaded) copies nothing and says nothing.
TEST(MenuCopyErrorTest, NoClipboardIsNoError) {
  FormFixture f;
  f.application.setClipboard(nullptr);
  EXPECT_TRUE(f.calc.menuClick(f.calc.CSS1));
  EXPECT_TRUE(f.messages.reports.empty());
}

// typed is the name confirmed in the save dialog, and written is the name the file must end up
// under.
struct SaveCase {
  std::string name;
  std::string typed;
  std::string written;
};

void PrintTo(const SaveCase& c, std::ostream* out) {
  *out << c.name;
}

class SaveCssTest : public ::testing::TestWithParam<SaveCase> {};

// The extension rule of the other two dialogs, and the class named after the file, as the
// stylesheet job names it.
TEST_P(SaveCssTest, WritesTheStylesheetJobsBytes) {
  const SaveCase& c = GetParam();
  FormFixture f;
  f.calc.Edit1.setText("FF0000");
  f.calc.Edit2.setText("0000FF");
  // The typed path is confirmed with filter index 1, and the expected name follows from the
  // extension rule alone.
  f.dialogs.saveAnswers.push_back(ScriptedDialogs::confirmWith(f.settingsDir.file(c.typed), 1));
  choose(f.calc, f.calc.AlsCSSspeichern1);
  ASSERT_EQ(f.dialogs.saveOpenings.size(), 1u);
  // The CSS save must open SaveDialog2 and no other dialog.
  EXPECT_EQ(f.dialogs.saveOpenings[0].dialog, &f.calc.SaveDialog2);
  const std::string path = f.settingsDir.file(c.written);
  EXPECT_EQ(test::readFile(path), stylesheetText(f.calc, cssClassName(path), false));
  // The class selector in the file is built from the written path, so "mein stil.css" gives the
  // class that cssClassName derives from that path.
  EXPECT_NE(test::readFile(path).find("." + cssClassName(path) + " {"), std::string::npos);
  EXPECT_TRUE(f.messages.reports.empty());
}

// The extension check ignores case, and any other extension is kept with .css appended, so
// stil.txt becomes stil.txt.css.
const SaveCase kSaveCases[] = {
    {"ExtensionAdded", "mein stil", "mein stil.css"},
    {"ExtensionKept", "stil.css", "stil.css"},
    {"UpperCaseExtensionKept", "Stil.CSS", "Stil.CSS"},
    {"OtherExtensionGetsCss", "stil.txt", "stil.txt.css"},
};

INSTANTIATE_TEST_SUITE_P(Names, SaveCssTest, ::testing::ValuesIn(kSaveCases), test::CaseName());

TEST(SaveCssQuestionTest, AnExistingFileIsReplacedOnlyAfterJa) {
  // Each answer gets a fresh fixture and a file that holds "alt", and only the Ja answer may
  // replace it.
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Ja" : "Nein");
    FormFixture f;
    const std::string path = f.settingsDir.file("da.css");
    test::writeFile(path, "alt");
    f.messages.answers.push_back(yes);
    f.dialogs.saveAnswers.push_back(ScriptedDialogs::confirmWith(path, 1));
    choose(f.calc, f.calc.AlsCSSspeichern1);
    // The question is asked in both runs, and only the answer decides whether the file is written.
    ASSERT_EQ(f.messages.questions.size(), 1u);
    EXPECT_EQ(test::readFile(path) == "alt", !yes);
  }
}

TEST(SaveCssQuestionTest, AFileThatCannotBeWrittenIsReportedByName) {
  FormFixture f;
  // The folder fehlt does not exist, so the write fails and the report names the full path.
  const std::string path = f.settingsDir.file("fehlt/stil.css");
  f.dialogs.saveAnswers.push_back(ScriptedDialogs::confirmWith(path, 1));
  choose(f.calc, f.calc.AlsCSSspeichern1);
  ASSERT_EQ(f.messages.reports.size(), 1u);
  EXPECT_EQ(f.messages.reports[0].text, "Datei " + path + " kann nicht erstellt werden.");
}

}  // namespace
}  // namespace tintaro::menu_commands_test
