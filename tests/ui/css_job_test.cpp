/*
 * Runs the command-line stylesheet job through a form fixture and checks what it leaves behind.
 * CssRun builds the fixture from the arguments, hands the fixture's calculator form to
 * examineCommandLine and keeps the outcome next to the fixture. Tests can then read the written
 * file, the reported messages and the form's controls. The parameterised cases only ask isCssJob
 * whether an argument list is a stylesheet job. The other tests check the rule that is written,
 * that an existing file is replaced, and the reports for a bad code or a missing folder.
 */
#include "ui/css_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/temp_dir.h"
#include "ui/batch_jobs.h"

namespace tintaro {
namespace {

struct CssRun {
  // The job runs inside the constructor, so every field is settled before a test reads it. The
  // fixture member is initialised first because examineCommandLine works on its form.
  explicit CssRun(std::vector<std::string> arguments) : form(std::move(arguments)) {
    outcome = examineCommandLine(form.calc);
  }
  test::FormFixture form;
  CommandLineOutcome outcome;
};

struct CssJobNameCase {
  const char* name;
  std::vector<std::string> arguments;
  bool isCss;
};

class CssJobRecognitionTest : public ::testing::TestWithParam<CssJobNameCase> {};

// The picture's ".jpg" and the script's ".js" keep their names, whatever else they hold.
TEST_P(CssJobRecognitionTest, TellsAStylesheetByItsName) {
  EXPECT_EQ(isCssJob(test::FormFixture::commandLine(GetParam().arguments)), GetParam().isCss);
}

// Both 'V' and 'v' are accepted, and the extension may be in any case. A three-digit code, a
// missing orientation argument or an .scss name make the list something other than a stylesheet
// job.
INSTANTIATE_TEST_SUITE_P(
    Cases, CssJobRecognitionTest,
    ::testing::Values(CssJobNameCase{"Plain", {"FF0000", "0000FF", "a.css", "h"}, true},
                      CssJobNameCase{"Capitals", {"FF0000", "0000FF", "A.CsS", "V"}, true},
                      CssJobNameCase{"InAFolder", {"FF0000", "0000FF", "web.css/a", "v"}, true},
                      CssJobNameCase{"HoldsJs", {"FF0000", "0000FF", "a.css.js", "h"}, false},
                      CssJobNameCase{"HoldsJson", {"FF0000", "0000FF", "a.json.css", "h"}, false},
                      CssJobNameCase{"HoldsJpg", {"FF0000", "0000FF", "a.JPG.css", "h"}, false},
                      CssJobNameCase{"NoOrientation", {"FF0000", "0000FF", "a.css"}, false},
                      CssJobNameCase{"Scss", {"FF0000", "0000FF", "a.scss", "h"}, false},
                      CssJobNameCase{"ShortCode", {"FF0000", "00F", "a.css", "h"}, false}),
    test::CaseName());

TEST(CssJobTest, WritesOneRuleNamedAfterTheFile) {
  test::TempDir dir;
  // The two numbers after the orientation are accepted but have no effect, as the check of
  // SpinEdit2 at the end shows.
  CssRun run({"FF0000", "0000FF", dir.file("Mein Verlauf.css"), "h", "800", "40"});
  EXPECT_EQ(run.outcome, CommandLineOutcome::JobPerformed);
  EXPECT_TRUE(run.form.messages.reports.empty());
  // The space in "Mein Verlauf" becomes a hyphen in the class selector. #7F0080 is the same colour
  // the strip test finds at column 128 for this pair of codes.
  EXPECT_EQ(test::readFile(dir.file("Mein Verlauf.css")),
            ".Mein-Verlauf {\n"
            "  background-color: #7F0080;\n"
            "  background-image: linear-gradient(to right, #FF0000, #0000FF);\n"
            "}\n");
  // The size arguments mean nothing to a stylesheet and change no control.
  EXPECT_EQ(run.form.calc.SpinEdit2.text(), "220");
  EXPECT_EQ(run.form.calc.BatchMode, BatchJob::Stylesheet);
}

TEST(CssJobTest, PerceptualJobAddsItsOwnLineAndRunsDownwards) {
  test::TempDir dir;
  // Options come before the codes. The lower-case ff0000 is written in capitals, and 'V' gives "to
  // bottom". The rule has two background-image lines: a plain one with only the two codes, then
  // one naming the blend space with the stop between them. Under CSS the later declaration wins
  // wherever it is supported.
  CssRun run({"--in", "oklab", "--stop", "FFFFFF@50", "ff0000", "0000FF", dir.file("v.CSS"), "V"});
  const std::string css = test::readFile(dir.file("v.CSS"));
  EXPECT_TRUE(css.starts_with(".v {\n  background-color: #")) << css;
  EXPECT_NE(css.find(";\n  background-image: linear-gradient(to bottom, #FF0000, "),
            std::string::npos)
      << css;
  EXPECT_TRUE(
      css.ends_with("  background-image: linear-gradient(to bottom in oklab, "
                    "#FF0000, #FFFFFF, #0000FF);\n}\n"))
      << css;
  // The file uses bare newlines.
  EXPECT_EQ(css.find('\r'), std::string::npos);
}

TEST(CssJobTest, ReplacesAnExistingFile) {
  test::TempDir dir;
  test::writeFile(dir.file("a.css"), "alt");
  // The old content is overwritten without asking the user, and no second file is left in the
  // folder.
  CssRun run({"000000", "FFFFFF", dir.file("a.css"), "h"});
  EXPECT_TRUE(test::readFile(dir.file("a.css")).starts_with(".a {\n"));
  EXPECT_EQ(dir.listing(), "a.css");
  EXPECT_TRUE(run.form.messages.questions.empty());
}

TEST(CssJobTest, NonHexCodeReportsTheRunsErrorAndWritesNothing) {
  test::TempDir dir;
  test::writeFile(dir.file("a.css"), "alt");
  // The job still counts as performed. The conversion failure becomes a single report whose text
  // ends in a full stop, and the old file keeps its content.
  CssRun run({"FF0000", "GG0000", dir.file("a.css"), "h"});
  EXPECT_EQ(run.outcome, CommandLineOutcome::JobPerformed);
  ASSERT_EQ(run.form.messages.reports.size(), 1u);
  EXPECT_EQ(run.form.messages.reports[0].text, "'$000000GG' ist kein gültiger Integerwert.");
  EXPECT_EQ(test::readFile(dir.file("a.css")), "alt");
}

TEST(CssJobTest, MissingFolderIsReportedWithTheName) {
  test::TempDir dir;
  // The folder is not created, and the report names the full path that failed.
  CssRun run({"FF0000", "0000FF", dir.file("fehlt/a.css"), "h"});
  ASSERT_EQ(run.form.messages.reports.size(), 1u);
  EXPECT_EQ(run.form.messages.reports[0].text,
            "Datei " + dir.file("fehlt/a.css") + " kann nicht erstellt werden.");
  EXPECT_EQ(dir.listing(), "");
}

}  // namespace
}  // namespace tintaro
