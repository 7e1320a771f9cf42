/*
 * Tests how examineCommandLine turns a command line into a batch job on the main window. The tests
 * cover which job it picks from the two colour codes, the file name's extensions and a following
 * orientation, what it writes, and which controls it fills. Each check builds a FormFixture from
 * the arguments and lets examineCommandLine run once. It then reads the form's controls, the
 * recorded reports and error boxes, and the files left in a fresh temporary directory. Options
 * starting with -- stand in front of the codes and move the file name's position.
 */
#include "ui/batch_jobs.h"
#include "support/case_name.h"
#include "ui/command_line_usage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gradient/gradient_table.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/png_decode.h"
#include "support/temp_dir.h"

namespace tintaro {
namespace {

// A main window whose command line has been examined.
struct Analysis {
  // examineCommandLine runs inside the constructor, after form is built, so every test sees the
  // state right after one examination.
  explicit Analysis(std::vector<std::string> arguments) : form(std::move(arguments)) {
    outcome = examineCommandLine(form.calc);
  }
  test::FormFixture form;
  CommandLineOutcome outcome;
};

struct JobCase {
  const char* name;
  std::vector<std::string> arguments;
  BatchJob batchMode;  // None when no job runs
  // False where the job runs but no file is expected in the directory.
  bool writes = true;
  const char* magic = "";        // a picture job's file starts with these bytes
  std::size_t fileArgument = 2;  // where the file name stands, behind any options
};

// Leading bytes that a JPEG or PNG file written by a picture job must begin with.
constexpr const char* kJpeg = "\xFF\xD8";
constexpr const char* kPng = "\x89PNG\r\n";

class JobRecognitionTest : public ::testing::TestWithParam<JobCase> {};

TEST_P(JobRecognitionTest, ChoosesTheJob) {
  test::TempDir dir;
  std::vector<std::string> arguments = GetParam().arguments;
  const std::size_t file = GetParam().fileArgument;
  // The file name is moved into the temporary directory so any file a job writes lands there; a
  // case with too few arguments, such as OptionsAlone, keeps its arguments as they are.
  if (arguments.size() > file) {
    arguments[file] = dir.file(arguments[file]);
  }
  Analysis analysis(arguments);
  const BatchJob mode = GetParam().batchMode;
  // BatchMode is read whatever the outcome, so the None cases also show that no job was set up.
  EXPECT_EQ(analysis.form.calc.BatchMode, mode);
  if (mode == BatchJob::None) {
    EXPECT_EQ(analysis.outcome, CommandLineOutcome::UsageShown);
    ASSERT_EQ(analysis.form.messages.errorBoxes.size(), 1u);
    // A line with options is meant for the command line, whose usage says more than the box.
    const bool withOptions = !arguments.empty() && arguments[0].starts_with("--");
    EXPECT_EQ(analysis.form.messages.errorBoxes[0],
              withOptions
                  ? std::string(kInvalidParameters) + "\n\n" + std::string(kCommandLineUsage)
                  : std::string(kUsageMessage));
    // A refused line must leave the directory empty.
    EXPECT_EQ(dir.listing(), "");
  } else {
    EXPECT_EQ(analysis.outcome, CommandLineOutcome::JobPerformed);
    EXPECT_TRUE(analysis.form.messages.errorBoxes.empty());
    // The directory should hold just the job's file: cutting the directory path and its separator
    // from the full name turns /tmp/d/bild.jpg under /tmp/d into bild.jpg.
    EXPECT_EQ(dir.listing(),
              GetParam().writes ? arguments[file].substr(dir.path().size() + 1) : "");
    const std::string magic = GetParam().magic;
    if (GetParam().writes) {
      // An empty magic makes both sides empty, so for scripts and stylesheets only the listing
      // above says anything about the file.
      EXPECT_EQ(test::readFile(arguments[file]).substr(0, magic.size()), magic);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JobRecognitionTest,
    ::testing::Values(
        JobCase{"ImageJob", {"FF0000", "0000FF", "bild.jpg", "h"}, BatchJob::Picture, true, kJpeg},
        JobCase{"ImageJobUpperCase",
                {"FF0000", "0000FF", "BILD.JPG", "V"},
                BatchJob::Picture,
                true,
                kJpeg},
        JobCase{"ImageWithoutOrientation", {"FF0000", "0000FF", "bild.jpg"}, BatchJob::None},
        JobCase{"JpegIsNotJpg", {"FF0000", "0000FF", "bild.jpeg", "v"}, BatchJob::None},
        JobCase{"ScriptJob", {"FF0000", "0000FF", "farben.js"}, BatchJob::Script},
        JobCase{"JsonIsScript", {"FF0000", "0000FF", "daten.json"}, BatchJob::Script},
        JobCase{"ImageFailsScriptPasses", {"FF0000", "0000FF", "x.jpg.js", "50"}, BatchJob::Script},
        JobCase{"PictureFirstThoughTheNameHoldsJs",
                {"FF0000", "0000FF", "a.js.jpg", "h"},
                BatchJob::Picture,
                true,
                kJpeg},
        JobCase{"ShortFirstCode", {"F00", "0000FF", "a.js"}, BatchJob::None},
        JobCase{"LongSecondCode", {"FF0000", "0000FF0", "a.js"}, BatchJob::None},
        JobCase{"NonHexCodesStillAJob", {"GG0000", "XYZXYZ", "a.js"}, BatchJob::Script, false},
        JobCase{"NeitherName", {"FF0000", "0000FF", "bild.gif", "h"}, BatchJob::None},
        // A PNG job is only what forms no job otherwise.
        JobCase{"PngJob", {"FF0000", "0000FF", "bild.png", "h"}, BatchJob::Picture, true, kPng},
        JobCase{"PngJobUpperCase",
                {"FF0000", "0000FF", "BILD.PnG", "V"},
                BatchJob::Picture,
                true,
                kPng},
        JobCase{
            "PngInsideName", {"FF0000", "0000FF", "b.png.alt", "v"}, BatchJob::Picture, true, kPng},
        JobCase{"PngAndJpegIsPng",
                {"FF0000", "0000FF", "b.png.jpeg", "h"},
                BatchJob::Picture,
                true,
                kPng},
        JobCase{"PngAndBmpIsPng",
                {"FF0000", "0000FF", "b.bmp.png", "h"},
                BatchJob::Picture,
                true,
                kPng},
        JobCase{"PngThenJpgIsJpeg",
                {"FF0000", "0000FF", "x.png.jpg", "h"},
                BatchJob::Picture,
                true,
                kJpeg},
        JobCase{"JpgThenPngIsJpeg",
                {"FF0000", "0000FF", "x.jpg.png", "v"},
                BatchJob::Picture,
                true,
                kJpeg},
        JobCase{"JsThenPngIsScript", {"FF0000", "0000FF", "y.js.png", "h"}, BatchJob::Script},
        JobCase{"PngThenJsIsScript", {"FF0000", "0000FF", "y.png.js", "h"}, BatchJob::Script},
        JobCase{"PngWithoutOrientation", {"FF0000", "0000FF", "z.png"}, BatchJob::None},
        JobCase{"PngWithOtherOrientation", {"FF0000", "0000FF", "z.png", "x"}, BatchJob::None},
        JobCase{"PngShortCode", {"F00", "0000FF", "z.png", "h"}, BatchJob::None},
        JobCase{"PngLookalike", {"FF0000", "0000FF", "z.pn", "h"}, BatchJob::None},
        // A name that makes both a PNG and a stylesheet is what its last one names.
        JobCase{"PngThenCssIsCss", {"FF0000", "0000FF", "x.png.css", "h"}, BatchJob::Stylesheet},
        JobCase{"CssThenPngIsPng",
                {"FF0000", "0000FF", "x.css.png", "v"},
                BatchJob::Picture,
                true,
                kPng},
        JobCase{"CssJob", {"FF0000", "0000FF", "verlauf.css", "h"}, BatchJob::Stylesheet},
        JobCase{"CssJobUpperCase", {"FF0000", "0000FF", "VERLAUF.CSS", "V"}, BatchJob::Stylesheet},
        JobCase{"CssWithoutOrientation", {"FF0000", "0000FF", "verlauf.css"}, BatchJob::None},
        JobCase{"CssWithOtherFourth", {"FF0000", "0000FF", "verlauf.css", "x"}, BatchJob::None},
        JobCase{"CssAndJsStaysScript", {"FF0000", "0000FF", "x.css.js", "h"}, BatchJob::Script},
        JobCase{"JsonCssStaysScript", {"FF0000", "0000FF", "a.json.css", "v"}, BatchJob::Script},
        JobCase{"JpgCssStaysImage", {"FF0000", "0000FF", "x.jpg.css", "h"}, BatchJob::Picture},
        JobCase{"CssJpgWithoutOrientation", {"FF0000", "0000FF", "x.css.jpg"}, BatchJob::None},
        JobCase{"ScssIsNoCss", {"FF0000", "0000FF", "x.scss", "h"}, BatchJob::None},
        JobCase{"ShortCodeCss", {"F00", "0000FF", "a.css", "h"}, BatchJob::None},
        JobCase{"OptionsImage",
                {"--in", "oklab", "FF0000", "0000FF", "bild.jpg", "h"},
                BatchJob::Picture,
                true,
                kJpeg,
                4},
        JobCase{"OptionsScript",
                {"--stop", "00FF00", "FF0000", "0000FF", "a.js"},
                BatchJob::Script,
                true,
                "",
                4},
        JobCase{"OptionsCss",
                {"--in=OKLCH", "FF0000", "0000FF", "v.css", "v"},
                BatchJob::Stylesheet,
                true,
                "",
                3},
        JobCase{"OptionsPng",
                {"--in", "oklab", "FF0000", "0000FF", "bild.png", "h"},
                BatchJob::Picture,
                true,
                kPng,
                4},
        JobCase{"OptionsWithoutJob",
                {"--in", "oklab", "FF0000", "0000FF", "bild.gif", "h"},
                BatchJob::None},
        JobCase{"OptionsAlone", {"--in", "oklab"}, BatchJob::None},
        JobCase{
            "OptionBetweenCodes", {"FF0000", "--in", "oklab", "0000FF", "a.js"}, BatchJob::None},
        JobCase{"OptionsAfterFileNameAreArguments",
                {"FF0000", "0000FF", "a.js", "--in", "oklab"},
                BatchJob::Script}),
    test::CaseName());

// An empty command line has its own outcome, with no message box and no job.
TEST(BatchJobsTest, NoArgumentsMeansNoJob) {
  Analysis analysis({});
  EXPECT_EQ(analysis.outcome, CommandLineOutcome::NoArguments);
  EXPECT_TRUE(analysis.form.messages.errorBoxes.empty());
  EXPECT_EQ(analysis.form.calc.BatchMode, BatchJob::None);
}

// Seven arguments fill codes, file, steps, array name, property and interval. 500 steps come back
// as 256 and interval 0 as 1. The panel holds the code with its bytes reversed, so ff0000 reads
// 0x0000FF.
TEST(BatchJobsTest, ScriptJobFillsTheControlsItNames) {
  test::TempDir dir;
  Analysis analysis({"ff0000", "0000FF", dir.file("Farben.JS"), "500", "Verlauf", "x.style", "0"});
  const TCalc& calc = analysis.form.calc;
  EXPECT_EQ(calc.Edit1.text(), "ff0000");
  EXPECT_EQ(calc.Edit2.text(), "0000FF");
  EXPECT_EQ(calc.SaveDialog1.fileName(), dir.file("Farben.JS"));
  EXPECT_EQ(calc.SpinEdit1.text(), "256");
  EXPECT_EQ(calc.Edit3.text(), "Verlauf");
  EXPECT_TRUE(calc.CheckBox1.checked());
  EXPECT_EQ(calc.Edit4.text(), "x.style");
  EXPECT_TRUE(calc.Edit4.enabled());
  EXPECT_EQ(calc.SpinEdit4.text(), "1");
  EXPECT_EQ(calc.Panel1.color(), 0x0000FFu);
  const std::string script = test::readFile(dir.file("Farben.JS"));
  // The first 42 characters are the script's header line, ending in CR LF.
  EXPECT_EQ(script.substr(0, 42), "// 255-Farbwerte (Berechnet mit Tintaro)\r\n");
  EXPECT_NE(script.find("var Verlauf = new Array(\"ff0000\","), std::string::npos);
  // The property from the sixth argument is written into the script as the target of the array's
  // entries.
  EXPECT_NE(script.find("x.style=Verlauf[IdxVerlauf]"), std::string::npos);
}

TEST(BatchJobsTest, ScriptJobWithoutPropertySwitchesTheFunctionOff) {
  test::TempDir dir;
  // FormFixture is used directly so the check box and property can be preset before the single
  // examination.
  test::FormFixture form({"FF0000", "0000FF", dir.file("a.js"), "2"});
  form.calc.CheckBox1.setChecked(true);
  form.calc.Edit4.setText("stored.value");
  // With no property argument the box is unticked but Edit4 keeps its text, and a step count of 2
  // reads back as 3.
  examineCommandLine(form.calc);
  EXPECT_FALSE(form.calc.CheckBox1.checked());
  EXPECT_EQ(form.calc.Edit4.text(), "stored.value");
  EXPECT_EQ(form.calc.SpinEdit1.text(), "3");
  EXPECT_EQ(test::readFile(dir.file("a.js")).find("function"), std::string::npos);
}

// Arguments that do not convert are ignored; the fields keep what they had.
TEST(BatchJobsTest, NumbersThatDoNotConvertAreIgnored) {
  test::TempDir dir;
  // The empty argument is dropped, so "Farben" arrives as the step count.
  Analysis steps({"FF0000", "0000FF", dir.file("a.js"), "", "Farben"});
  // 25 and Colors are the fields' previous contents, kept because Farben is no number and no fifth
  // argument remains for the name.
  EXPECT_EQ(steps.form.calc.SpinEdit1.text(), "25");
  EXPECT_EQ(steps.form.calc.Edit3.text(), "Colors");
  EXPECT_TRUE(steps.form.messages.reports.empty());

  // zehn is no number, so the interval keeps 1 while the valid step count 10 is taken.
  Analysis interval({"FF0000", "0000FF", dir.file("b.js"), "10", "V", "p", "zehn"});
  EXPECT_EQ(interval.form.calc.SpinEdit1.text(), "10");
  EXPECT_EQ(interval.form.calc.SpinEdit4.text(), "1");
}

TEST(BatchJobsTest, ImageJobSetsOrientationAndSize) {
  test::TempDir dir;
  Analysis vertical({"FF0000", "0000FF", dir.file("BILD.JPG"), "V", "300", "20"});
  EXPECT_TRUE(vertical.form.calc.RadioButton2.checked());
  EXPECT_EQ(vertical.form.calc.OrientationFlag, Orientation::Vertical);
  EXPECT_EQ(vertical.form.calc.SpinEdit2.text(), "300");
  EXPECT_EQ(vertical.form.calc.SpinEdit3.text(), "20");
  EXPECT_EQ(vertical.form.calc.SavePictureDialog1.fileName(), dir.file("BILD.JPG"));

  // Sizes are held between 1 and 9999: 10000 becomes 9999 and 0 becomes 1.
  Analysis clamped({"FF0000", "0000FF", dir.file("b.jpg"), "h", "10000", "0"});
  EXPECT_EQ(clamped.form.calc.SpinEdit2.text(), "9999");
  EXPECT_EQ(clamped.form.calc.SpinEdit3.text(), "1");

  // Vertical without sizes exchanges the default pair: width 3 (clamped), height 220.
  Analysis exchanged({"FF0000", "0000FF", dir.file("c.jpg"), "v", "x", "y"});
  EXPECT_EQ(exchanged.form.calc.SpinEdit2.text(), "3");
  EXPECT_EQ(exchanged.form.calc.SpinEdit3.text(), "220");
}

// Non-hexadecimal codes: the swatch handlers fail quietly, the job runs with the codes as the
// table reads them, and the run's own conversion error is reported.
TEST(BatchJobsTest, NonHexCodeJobReportsTheRunsError) {
  test::TempDir dir;
  // Only the second code is invalid; the edit keeps it, the failed run leaves one report, and no
  // file is made.
  Analysis analysis({"FF0000", "GG0000", dir.file("a.js")});
  EXPECT_EQ(analysis.form.calc.Edit2.text(), "GG0000");
  ASSERT_EQ(analysis.form.messages.reports.size(), 1u);
  EXPECT_EQ(analysis.form.messages.reports[0].text, "'$000000GG' ist kein gültiger Integerwert.");
  EXPECT_EQ(dir.listing(), "");
}

// A PNG job takes its sizes as the image job does, and its name as it stands.
TEST(BatchJobsTest, PngJobSetsOrientationAndSizeLikeTheImageJob) {
  test::TempDir dir;
  Analysis vertical({"FF0000", "0000FF", dir.file("Bild.PNG"), "v", "300", "20"});
  EXPECT_TRUE(vertical.form.calc.RadioButton2.checked());
  EXPECT_EQ(vertical.form.calc.OrientationFlag, Orientation::Vertical);
  EXPECT_EQ(vertical.form.calc.SpinEdit2.text(), "300");
  EXPECT_EQ(vertical.form.calc.SpinEdit3.text(), "20");
  EXPECT_EQ(vertical.form.calc.SavePictureDialog1.fileName(), dir.file("Bild.PNG"));
  // Decoding the written file confirms that the size reached the PNG itself, not just the
  // controls.
  EXPECT_EQ(test::decodePng(test::readFile(dir.file("Bild.PNG"))).width, 300);

  Analysis clamped({"FF0000", "0000FF", dir.file("b.png"), "h", "10000", "0"});
  EXPECT_EQ(clamped.form.calc.SpinEdit2.text(), "9999");
  EXPECT_EQ(clamped.form.calc.SpinEdit3.text(), "1");

  // Here the sizes are missing altogether rather than unconvertible, and the exchanged defaults
  // are the same.
  Analysis exchanged({"FF0000", "0000FF", dir.file("c.png"), "v"});
  EXPECT_EQ(exchanged.form.calc.SpinEdit2.text(), "3");
  EXPECT_EQ(exchanged.form.calc.SpinEdit3.text(), "220");
  EXPECT_EQ(test::decodePng(test::readFile(dir.file("c.png"))).height, 220);
}

// Options go before the codes; a wrong one names itself above the usage and no job runs.
TEST(BatchJobsTest, WrongOptionIsReportedAboveTheUsage) {
  test::TempDir dir;
  // rgb is the second argument, hence Argument 2 in the report. The box then holds only the
  // command-line usage, without the invalid-parameters line seen in the table's refused cases with
  // options.
  Analysis analysis({"--in", "rgb", "FF0000", "0000FF", dir.file("a.js")});
  EXPECT_EQ(analysis.outcome, CommandLineOutcome::UsageShown);
  ASSERT_EQ(analysis.form.messages.reports.size(), 1u);
  EXPECT_EQ(analysis.form.messages.reports[0].caption, "Tintaro - Farbverlaufsrechner");
  EXPECT_EQ(analysis.form.messages.reports[0].text,
            "Argument 2 'rgb' ist kein Farbraum: srgb, oklab oder oklch");
  ASSERT_EQ(analysis.form.messages.errorBoxes.size(), 1u);
  EXPECT_EQ(analysis.form.messages.errorBoxes[0], kCommandLineUsage);
  EXPECT_EQ(analysis.form.calc.BatchMode, BatchJob::None);
  EXPECT_EQ(dir.listing(), "");
}

TEST(BatchJobsTest, FormsJobLooksBehindTheOptions) {
  // formsJob is asked directly, without running a job, about the command line
  // FormFixture::commandLine makes from the arguments.
  const auto forms = [](std::vector<std::string> arguments) {
    return formsJob(test::FormFixture::commandLine(std::move(arguments)));
  };
  EXPECT_TRUE(forms({"--in", "oklab", "FF0000", "0000FF", "a.js"}));
  EXPECT_TRUE(forms({"FF0000", "0000FF", "a.css", "v"}));
  // A --stop value joined by = and carrying a position after @ is accepted in front of a
  // stylesheet job too.
  EXPECT_TRUE(forms({"--stop=00FF00@50", "FF0000", "0000FF", "a.css", "v"}));
  // An unknown colour space spoils an otherwise valid job.
  EXPECT_FALSE(forms({"--in", "rgb", "FF0000", "0000FF", "a.js"}));
  EXPECT_TRUE(forms({"--in", "oklab", "FF0000", "0000FF", "a.png", "h"}));
  EXPECT_FALSE(forms({"--in", "oklab", "FF0000", "0000FF", "a.gif", "h"}));
  // A stylesheet without an orientation forms no job, even without options.
  EXPECT_FALSE(forms({"FF0000", "0000FF", "a.css"}));
  // --smooth and --dither are for pictures, --dither for PNG ones only.
  EXPECT_TRUE(forms({"--smooth", "FF0000", "0000FF", "a.jpg", "h"}));
  EXPECT_TRUE(forms({"--dither", "FF0000", "0000FF", "a.png", "h"}));
  EXPECT_TRUE(forms({"--smooth", "FF0000", "0000FF", "a.css", "h"}));
  EXPECT_FALSE(forms({"--dither", "FF0000", "0000FF", "a.jpg", "h"}));
  EXPECT_FALSE(forms({"--dither", "FF0000", "0000FF", "a.css", "h"}));
  EXPECT_FALSE(forms({"--smooth", "FF0000", "0000FF", "a.js"}));
}

// The job's options shape the table that every output takes: the strips that pictures are
// made from and the script's array.
TEST(BatchJobsTest, OptionsShapeTheStripsAndTheScript) {
  test::TempDir dir;
  // --stop FFFFFF@25 is a white stop a quarter of the way along, as the options below spell it:
  // 255, 255, 255 at 0.25.
  Analysis analysis(
      {"--in", "oklch", "--stop", "FFFFFF@25", "ff0000", "0000FF", dir.file("a.js"), "256"});
  const TCalc& calc = analysis.form.calc;
  const GradientOptions options{BlendSpace::Oklch, {{{255, 255, 255}, 0.25}}};
  EXPECT_EQ(calc.gradientOptions.space, BlendSpace::Oklch);
  const GradientTable table = buildGradientTable("ff0000", "0000FF", options);
  // Keeps the test from passing trivially: with these options entry 100 must differ from the
  // classic table's.
  EXPECT_NE(table.entry(100), buildGradientTable("ff0000", "0000FF").entry(100));
  for (int j = 0; j < kGradientSize; ++j) {
    // Image1 holds the gradient along its first row and Image4 down its first column, one pixel
    // per table entry.
    EXPECT_EQ(calc.Image1.picture()->pixel(j, 0), html2Color(table.entry(j))) << "column " << j;
    EXPECT_EQ(calc.Image4.picture()->pixel(0, j), html2Color(table.entry(j))) << "row " << j;
  }
  const std::string script = test::readFile(dir.file("a.js"));
  // The array opens with the first code as typed, ff0000, and table entry 1 follows it directly.
  EXPECT_NE(script.find("new Array(\"ff0000\",\"" + table.entry(1) + "\""), std::string::npos);
  EXPECT_NE(script.find("\"" + table.entry(64) + "\""), std::string::npos);
}

// Without options a job keeps the classic table, whatever an earlier examination set.
TEST(BatchJobsTest, NoOptionsMeansTheClassicTable) {
  test::TempDir dir;
  Analysis analysis({"FF0000", "0000FF", dir.file("a.js")});
  EXPECT_TRUE(analysis.form.calc.gradientOptions.isClassic());
  // Column 127 mixes the ends nearly evenly, red 0x80 and blue 0x7F, stored with red in the low
  // byte as 0x7F0080.
  EXPECT_EQ(analysis.form.calc.Image1.picture()->pixel(127, 0), 0x7F0080u);
}

TEST(BatchJobsTest, FailedExportIsReportedOnce) {
  test::TempDir dir;
  // The fehlt subdirectory is never created, so neither file can be written, yet the job still
  // counts as performed and reports exactly one message. For a.js the h stands where a step count
  // goes and does not convert.
  for (const char* name : {"fehlt/a.js", "fehlt/a.png"}) {
    SCOPED_TRACE(name);
    Analysis analysis({"FF0000", "0000FF", dir.file(name), "h"});
    EXPECT_EQ(analysis.outcome, CommandLineOutcome::JobPerformed);
    ASSERT_EQ(analysis.form.messages.reports.size(), 1u);
    EXPECT_EQ(analysis.form.messages.reports[0].text,
              "Datei " + dir.file(name) + " kann nicht erstellt werden.");
  }
}

}  // namespace
}  // namespace tintaro
