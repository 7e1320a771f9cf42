/*
 * Exercises the JavaScript export of the main window through its save dialog. SetUp enters two
 * colour codes and three steps and runs the Start handler, so the memo already holds the generated
 * script. Each test then confirms a name and checks the written file, together with the questions
 * and reports that the fixture's messages recorded.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/form_fixture.h"
#include "support/temp_dir.h"

namespace tintaro {
namespace {

using test::readFile;
using test::writeFile;

class ScriptExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calc.Edit1.setText("FF0000");
    calc.Edit2.setText("0000FF");
    calc.SpinEdit1.setValue(3);
    // Start fills the memo; with three steps from FF0000 to 0000FF the middle code is 7F0080,
    // halfway on both the falling red and the rising blue.
    calc.BitBtn1Click();
  }
  // The user confirms `name` in the open dialog.
  void save(const std::string& name) { calc.SaveDialog1.confirm(name, 1); }

  test::TempDir dir;
  test::FormFixture form;
  TCalc& calc = form.calc;
  const std::string expected =
      "// 3-Farbwerte (Berechnet mit Tintaro)\r\n"
      "var Colors = new Array(\"FF0000\",\"7F0080\",\"0000FF\");\r\n";
};

TEST_F(ScriptExportTest, WritesTheLinesWithCrLfAndAddsTheExtension) {
  save(dir.file("farben"));
  EXPECT_EQ(readFile(dir.file("farben.js")), expected);
  // A name without an extension gets .js for the file, while the dialog keeps the name as it was
  // confirmed.
  EXPECT_EQ(calc.SaveDialog1.fileName(), dir.file("farben"));
  EXPECT_TRUE(form.messages.questions.empty());
  EXPECT_TRUE(form.messages.reports.empty());
}

TEST_F(ScriptExportTest, WritesTheEditedTextAsItStands) {
  // The memo lines end in LF here; the file gets CRLF after every line, and an empty memo gives an
  // empty file rather than one lone line end.
  calc.Memo1.setText("eins\nzwei ä");
  save(dir.file("a.js"));
  EXPECT_EQ(readFile(dir.file("a.js")), "eins\r\nzwei ä\r\n");
  calc.Memo1.setText("");
  save(dir.file("b.js"));
  EXPECT_EQ(readFile(dir.file("b.js")), "");
}

TEST_F(ScriptExportTest, AsksBeforeReplacingAndNamesTheCompletedFile) {
  writeFile(dir.file("farben.js"), "old");
  // The recorded answer No declines the replacement, so the old content must stay.
  form.messages.answers = {false};
  save(dir.file("farben"));
  ASSERT_EQ(form.messages.questions.size(), 1u);
  EXPECT_EQ(form.messages.questions[0],
            dir.file("farben.js") + " ist bereits vorhanden.\rVorhandene Datei ersetzen?");
  // Enter replaces the file: the user asked for it by confirming its name.
  EXPECT_EQ(form.messages.questionDefaults, std::vector<Answer>{Answer::Yes});
  EXPECT_EQ(readFile(dir.file("farben.js")), "old");

  form.messages.answers = {true};
  save(dir.file("farben"));
  EXPECT_EQ(readFile(dir.file("farben.js")), expected);
}

TEST_F(ScriptExportTest, AFolderOfThatNameIsNoExistingFile) {
  // A folder carrying the target name must not lead to the replace question; the write fails and
  // is reported instead.
  ASSERT_EQ(::mkdir(dir.file("ordner.js").c_str(), 0755), 0);
  save(dir.file("ordner.js"));
  EXPECT_TRUE(form.messages.questions.empty());
  ASSERT_EQ(form.messages.reports.size(), 1u);
  EXPECT_EQ(form.messages.reports[0].text,
            "Datei " + dir.file("ordner.js") + " kann nicht erstellt werden.");
}

TEST_F(ScriptExportTest, ScriptJobReplacesWithoutAsking) {
  writeFile(dir.file("a.js"), "old");
  // In a script batch job the export runs straight from the dialog's stored name without a
  // confirm, and an existing file is overwritten without a question.
  calc.BatchMode = BatchJob::Script;
  calc.SaveDialog1.setFileName(dir.file("a.js"));
  calc.SaveDialog1Run();
  EXPECT_TRUE(form.messages.questions.empty());
  EXPECT_EQ(readFile(dir.file("a.js")), expected);
}

TEST_F(ScriptExportTest, ErrorsGoToTheReportAndTheDialogStillCloses) {
  const std::string name = dir.file("fehlt/farben");
  // The folder is missing, yet confirm returns true: the failure is reported under the window
  // caption instead of keeping the dialog open.
  EXPECT_TRUE(calc.SaveDialog1.confirm(name, 1));
  ASSERT_EQ(form.messages.reports.size(), 1u);
  EXPECT_EQ(form.messages.reports[0].caption, "Tintaro - Farbverlaufsrechner");
  EXPECT_EQ(form.messages.reports[0].text, "Datei " + name + ".js kann nicht erstellt werden.");
  EXPECT_EQ(calc.SaveDialog1.fileName(), name);
}

}  // namespace
}  // namespace tintaro
