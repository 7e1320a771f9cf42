/*
 * Runs the built program as a child process for script jobs: two colour codes, then a target whose
 * name does not end in a picture extension. The tests check the script's exact bytes, silent
 * overwriting, whole long and non-ASCII arguments, the usage text when the arguments form no job,
 * the message and exit status 1 when the target cannot be created or written, and the conversion
 * error for a non-hex code. Each test gets a fresh TempDir, so `listing()` shows exactly what the
 * run left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/files.h"
#include "support/run_tintaro.h"
#include "support/temp_dir.h"
#include "support/usage_text.h"

namespace tintaro {
namespace {

using test::readFile;
using test::writeFile;

// Three steps from FF0000 to 0000FF put 7F0080 in the middle. Lines end in CRLF. The generated
// function sets the named property to each entry in turn and calls itself again after the last
// argument's 250 ms while the index is below the array length.
TEST(ScriptJobTest, WritesTheScriptExactlyAndSaysNothing) {
  test::TempDir dir;
  const auto result = test::runTintaro(
      {"FF0000", "0000FF", dir.file("farben.js"), "3", "Colors", "document.bgColor", "250"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(
      readFile(dir.file("farben.js")),
      "// 3-Farbwerte (Berechnet mit Tintaro)\r\n"
      "var Colors = new Array(\"FF0000\",\"7F0080\",\"0000FF\");\r\n"
      "// Funktion zur Aenderung der Farbe von \"document.bgColor\" (erstellt mit Tintaro)\r\n"
      "var IdxColors=0;\r\n"
      "function SetColors()\r\n"
      "{\r\n"
      "window.setTimeout(\"document.bgColor=Colors[IdxColors];IdxColors++;"
      "if(IdxColors<Colors.length){SetColors();}\",250);\r\n"
      "}\r\n"
      "SetColors();\r\n");
  EXPECT_EQ(dir.listing(), "farben.js");
}

TEST(ScriptJobTest, ReplacesAnExistingFileWithoutAsking) {
  test::TempDir dir;
  writeFile(dir.file("a.js"), "old");
  const auto result = test::runTintaro({"000000", "000000", "a.js"}, {.folder = dir.path()});
  EXPECT_EQ(result.exitCode, 0);
  // The step count is left out here, and the header shows 25. 41 is exactly the header's length
  // with its CRLF: 39 characters plus 2.
  EXPECT_EQ(readFile(dir.file("a.js")).substr(0, 41),
            "// 25-Farbwerte (Berechnet mit Tintaro)\r\n");
}

// Long and non-ASCII arguments are taken whole and written byte for byte.
TEST(ScriptJobTest, TakesLongAndNonAsciiArgumentsWhole) {
  test::TempDir dir;
  // 5000 characters go well past any short fixed buffer, so the whole name must reach both the
  // array declaration and the timeout string.
  const std::string name(5000, 'v');
  const auto result = test::runTintaro(
      {"FF0000", "0000FF", "grün.js", "3", name, "döcument.bgColör"}, {.folder = dir.path()});
  EXPECT_EQ(result.exitCode, 0);
  const std::string script = readFile(dir.file("grün.js"));
  EXPECT_NE(script.find("var " + name + " = new Array("), std::string::npos);
  EXPECT_NE(script.find("\"döcument.bgColör=" + name + "[Idx"), std::string::npos);
}

// Arguments that form no job want the window; without a display the start says so, then how
// the program is used, and writes nothing. Started without arguments, it says nothing of
// invalid ones.
TEST(UsageTest, StartsWithoutAJobEndWithTheUsageAndExitTwo) {
  // Each pair holds the arguments and the usage text expected at the very end of standard error.
  // No arguments get the overview. A picture target or a code of three digits gets the full usage.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, test::kUsageOverview},
      {{"FF0000", "0000FF", "bild.jpg"}, test::kUsage},
      {{"F00", "0000FF", "a.js"}, test::kUsage}};
  for (const auto& [arguments, usage] : cases) {
    // Both non-empty cases have a third argument, so indexing it is in range.
    SCOPED_TRACE(arguments.empty() ? "no arguments" : arguments[2]);
    test::TempDir dir;
    const auto result = test::runTintaro(arguments, {.folder = dir.path(), .withoutDisplay = true});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.errors.starts_with("tintaro: Keine Anzeige")) << result.errors;
    // Ending in "ist gesetzt\n" followed directly by the usage means nothing is printed between
    // the display message and the usage.
    EXPECT_TRUE(result.errors.ends_with("ist gesetzt\n" + usage)) << result.errors;
    EXPECT_EQ(dir.listing(), "");
  }
}

struct FaultCase {
  const char* name;
  const char* target;    // relative to the test folder
  const char* reported;  // the name in the message
  const char* reason;    // the system's, after the report
};

class ScriptJobFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ScriptJobFaultTest, ReportsTheFileAndExitsOne) {
  test::TempDir dir;
  // A regular file and a directory named like a script give the three creation failures: a missing
  // folder, a directory as target, and a path through a regular file.
  writeFile(dir.file("datei"), "x");
  ASSERT_EQ(::mkdir(dir.file("ordner.js").c_str(), 0755), 0);
  const auto result =
      test::runTintaro({"FF0000", "0000FF", GetParam().target}, {.folder = dir.path()});
  EXPECT_EQ(result.exitCode, 1);
  // The file is named as it was given on the command line, and the system's reason follows in
  // parentheses.
  EXPECT_EQ(result.errors, std::string("tintaro: Datei ") + GetParam().reported +
                               " kann nicht erstellt werden. (" + GetParam().reason + ")\n");
  // Only the two prepared entries remain, and the regular file is unchanged, so a failed creation
  // leaves nothing behind.
  EXPECT_EQ(dir.listing(), "datei ordner.js");
  EXPECT_EQ(readFile(dir.file("datei")), "x");
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptJobFaultTest,
                         ::testing::Values(FaultCase{"MissingFolder", "fehlt/a.js", "fehlt/a.js",
                                                     "Datei oder Verzeichnis nicht gefunden"},
                                           FaultCase{"FolderAsTarget", "ordner.js", "ordner.js",
                                                     "Ist ein Verzeichnis"},
                                           FaultCase{"ThroughARegularFile", "datei/a.js",
                                                     "datei/a.js", "Ist kein Verzeichnis"}),
                         test::CaseName());

// The 256-step script with the function is about 2.5 KB; a 1 KB limit cuts it part-way.
TEST(ScriptJobTest, WriteErrorKeepsTheOldFile) {
  test::TempDir dir;
  writeFile(dir.file("a.js"), "old");
  // The 1 KB limit makes the write fail part-way while the file can still be opened.
  const auto result = test::runTintaro({"FF0000", "0000FF", "a.js", "256", "C", "p"},
                                       {.folder = dir.path(), .fileSizeLimit = 1024});
  // Signal 0 means the process ended by exiting rather than being killed by the size limit.
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.errors, "tintaro: Stream-Write-Fehler. (Die Datei ist zu groß)\n");
  // The target still holds "old" and no other file remains, so a cut-off script never takes the
  // target's place.
  EXPECT_EQ(readFile(dir.file("a.js")), "old");
  EXPECT_EQ(dir.listing(), "a.js");
}

TEST(ScriptJobTest, StepCountOneCannotArriveFromTheCommandLine) {
  test::TempDir dir;
  const auto result = test::runTintaro({"FF0000", "0000FF", "a.js", "1"}, {.folder = dir.path()});
  EXPECT_EQ(result.exitCode, 0);
  // "1" from the command line still yields three values; substr 40 is the header's length with two
  // digits fewer than the 25-step header.
  EXPECT_EQ(readFile(dir.file("a.js")).substr(0, 40), "// 3-Farbwerte (Berechnet mit Tintaro)\r\n");
}

TEST(ScriptJobTest, NonHexCodeFailsTheRunWithItsConversionError) {
  test::TempDir dir;
  const auto result = test::runTintaro({"FF0000", "12345G", "a.js"}, {.folder = dir.path()});
  EXPECT_EQ(result.exitCode, 1);
  // The message quotes the code in the form the conversion received, not as typed. The exact text
  // is pinned, and no file is created.
  EXPECT_EQ(result.errors, "tintaro: '$005G3412' ist kein gültiger Integerwert.\n");
  EXPECT_EQ(dir.listing(), "");
}

}  // namespace
}  // namespace tintaro
