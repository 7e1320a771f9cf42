#include "app/startup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gradient/gradient_table.h"
#include "support/files.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "ui/batch_jobs.h"
#include "ui/command_line_usage.h"

namespace tintaro {
namespace {

// Runs the program with the settings file `settingsFile`, missing unless a test writes it.
int run(std::vector<std::string> arguments, test::ScriptedMessages& messages,
        const std::string& settingsFile = "/nonexistent/Tintaro.reg") {
  arguments.insert(arguments.begin(), "tintaro");
  return runTintaro(CommandLine(std::move(arguments)), messages, settingsFile);
}

const char* const kStoredScriptSettings =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\JavaScript]\r\n"
    "\"VarName\"=\"Farben\"\r\n\"Function\"=\"True\"\r\n\"Steps\"=\"3\"\r\n";

TEST(StartupTest, FinishedJobExitsZeroQuietly) {
  test::TempDir dir;
  test::ScriptedMessages messages;
  EXPECT_EQ(run({"FF0000", "0000FF", dir.file("a.js")}, messages), kExitSuccess);
  EXPECT_TRUE(messages.reports.empty());
  EXPECT_TRUE(messages.errorBoxes.empty());
  EXPECT_EQ(dir.listing(), "a.js");
}

TEST(StartupTest, FailedJobReportsUnderTheTitleAndExitsOne) {
  test::TempDir dir;
  test::ScriptedMessages messages;
  EXPECT_EQ(run({"FF0000", "0000FF", dir.file("x/a.js")}, messages), kExitJobFailed);
  ASSERT_EQ(messages.reports.size(), 1u);
  EXPECT_EQ(messages.reports[0].caption, "Tintaro - Farbverlaufsrechner");
}

// Without a window to show, a start that would show it says how the program is used; that the
// arguments are invalid only where some were given.
TEST(StartupTest, StartsWithoutAJobShowTheUsage) {
  const std::string overview =
      "Verlaufsbild:\rFarbe1 Farbe2 Dateiname [Ausrichtung (h oder v)] [Beite] [Höhe]\r\r"
      "Verlaufsscript:\r"
      "Farbe1 Farbe2 Dateiname [Schritte] [Variablenname] [Objektname] [Interval]";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, overview}, {{"x"}, "Die angegebenen Parameter sind ungültig!\r\r" + overview}};
  for (const auto& [arguments, usage] : cases) {
    SCOPED_TRACE(arguments.empty() ? "no arguments" : arguments[0]);
    test::ScriptedMessages messages;
    EXPECT_EQ(run(arguments, messages), kExitUsage);
    ASSERT_EQ(messages.errorBoxes.size(), 1u);
    EXPECT_EQ(messages.errorBoxes[0], usage);
  }
}

// A job uses what is stored where its arguments are silent, and stores nothing itself.
TEST(StartupTest, JobBuildsOnStoredSettingsAndLeavesThemAlone) {
  test::TempDir dir;
  test::ScriptedMessages messages;
  const std::string settings = dir.file("Tintaro.reg");
  test::writeFile(settings, kStoredScriptSettings);
  EXPECT_EQ(run({"FF0000", "0000FF", dir.file("a.js")}, messages, settings), kExitSuccess);
  // Three codes under the stored name, and no function: the job names no property.
  EXPECT_THAT(test::readFile(dir.file("a.js")),
              ::testing::MatchesRegex("// 3-Farbwerte \\(Berechnet mit Tintaro\\)\r\n"
                                      "var Farben = new Array\\(\"FF0000\",\"[0-9A-F]{6}\","
                                      "\"0000FF\"\\);\r\n"));
  EXPECT_EQ(test::readFile(settings), kStoredScriptSettings);
  EXPECT_EQ(dir.listing(), "Tintaro.reg a.js");
}

// The job runs in full before the load error is reported, and its status is its own.
TEST(StartupTest, LoadErrorIsReportedAfterTheJobWithoutChangingItsStatus) {
  test::TempDir dir;
  test::ScriptedMessages messages;
  const std::string settings = dir.file("Tintaro.reg");
  test::writeFile(settings, std::string(kStoredScriptSettings) + "\"Interval\"=\"abc\"\r\n");
  EXPECT_EQ(run({"FF0000", "0000FF", dir.file("a.js")}, messages, settings), kExitSuccess);
  EXPECT_TRUE(test::readFile(dir.file("a.js")).find("var Farben") != std::string::npos);
  ASSERT_EQ(messages.reports.size(), 1u);
  EXPECT_EQ(messages.reports[0].text, "'abc' ist kein gültiger Integerwert.");

  // A job that fails still says so in its status.
  test::ScriptedMessages failed;
  EXPECT_EQ(run({"FF0000", "0000FF", dir.file("x/a.js")}, failed, settings), kExitJobFailed);
  ASSERT_EQ(failed.reports.size(), 2u);
  EXPECT_EQ(failed.reports[1].text, "'abc' ist kein gültiger Integerwert.");
}

// A command line that begins with an option is meant for a job: wrong, or forming no job, it
// never loads the window and ends with the usage and status 2.
TEST(StartupTest, OptionsNeverLoadTheWindow) {
  for (const auto& arguments :
       {std::vector<std::string>{"tintaro", "--in", "rgb", "FF0000", "0000FF", "a.js"},
        std::vector<std::string>{"tintaro", "--in", "oklab", "FF0000", "0000FF", "a.gif", "h"}}) {
    test::ScriptedMessages messages;
    bool loaded = false;
    const WindowLoader loadWindow = [&loaded]() -> WindowSystem& {
      loaded = true;
      throw std::runtime_error("Keine Anzeige");
    };
    EXPECT_EQ(runTintaro(CommandLine(arguments), messages, "/nonexistent/Tintaro.reg", loadWindow),
              kExitUsage);
    EXPECT_FALSE(loaded) << arguments[2];
    ASSERT_EQ(messages.errorBoxes.size(), 1u);
    EXPECT_TRUE(messages.errorBoxes[0].ends_with(kCommandLineUsage)) << arguments[2];
  }
}

// Options change the job, never what is stored: the stored values fill in as without them.
TEST(StartupTest, JobWithOptionsLeavesTheSettingsAlone) {
  test::TempDir dir;
  test::ScriptedMessages messages;
  const std::string settings = dir.file("Tintaro.reg");
  test::writeFile(settings, kStoredScriptSettings);
  EXPECT_EQ(run({"--in", "oklch", "--stop", "00FF00", "FF0000", "0000FF", dir.file("a.js")},
                messages, settings),
            kExitSuccess);
  const GradientTable table =
      buildGradientTable("FF0000", "0000FF", {BlendSpace::Oklch, {{{0, 255, 0}, std::nullopt}}});
  EXPECT_EQ(test::readFile(dir.file("a.js")),
            "// 3-Farbwerte (Berechnet mit Tintaro)\r\n"
            "var Farben = new Array(\"FF0000\",\"" +
                table.entry(128) + "\",\"0000FF\");\r\n");
  EXPECT_EQ(test::readFile(settings), kStoredScriptSettings);
  EXPECT_EQ(dir.listing(), "Tintaro.reg a.js");
}

}  // namespace
}  // namespace tintaro
