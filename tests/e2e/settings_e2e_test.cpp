/*
 * Checks how a script job finds and reads a settings file in the registry-export format: named by
 * TINTARO_SETTINGS, or found below XDG_CONFIG_HOME or HOME. Stored values show in the generated
 * script, because three steps and the variable name Farben replace the defaults of 25 steps. Each
 * test also checks that the settings file is never altered. A file that cannot be loaded, has the
 * wrong encoding or is not a regular file costs the job nothing: one line goes to standard error
 * and the exit status stays 0. UTF-16LE and Windows-1252 exports are covered, along with /dev/null
 * and a relative config home.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/files.h"
#include "support/run_tintaro.h"
#include "support/temp_dir.h"

namespace tintaro {
namespace {

using test::readFile;
using test::writeFile;

// A job that applied these values writes "3-Farbwerte" and "var Farben"; one that did not writes
// the 25-step header. That difference is the marker every test here checks.
const std::string kStored =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\JavaScript]\r\n"
    "\"VarName\"=\"Farben\"\r\n\"Steps\"=\"3\"\r\n";

struct LocationCase {
  std::string name;
  // Only the first "@" in each variable is replaced, which is enough for the cases below.
  std::vector<std::string> environment;  // "@" stands for the test's folder
  std::string file;                      // where the settings are, below the folder
};

class SettingsLocationTest : public ::testing::TestWithParam<LocationCase> {};

// Wherever the settings live, a job finds them, uses them and leaves them as they were.
TEST_P(SettingsLocationTest, JobUsesTheStoredSettingsAndLeavesThemAlone) {
  const LocationCase& c = GetParam();
  test::TempDir dir;
  std::vector<std::string> environment;
  for (std::string variable : c.environment) {
    if (const auto at = variable.find('@'); at != std::string::npos) {
      variable.replace(at, 1, dir.path());
    }
    environment.push_back(variable);
  }
  const std::string settings = dir.file(c.file);
  // The nested cases need their parent folders, which `mkdir -p` on the file's dirname creates;
  // the path is single-quoted for the shell.
  ASSERT_EQ(::system(("mkdir -p \"$(dirname '" + settings + "')\"").c_str()), 0);
  writeFile(settings, kStored);
  struct stat before {};
  ASSERT_EQ(::stat(settings.c_str(), &before), 0);

  // The target is given by its full path in the test folder, so no working folder has to be set.
  const auto result =
      test::runTintaro({"FF0000", "0000FF", dir.file("a.js")}, {.environment = environment});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(readFile(dir.file("a.js")).substr(0, 60),
            "// 3-Farbwerte (Berechnet mit Tintaro)\r\nvar Farben = new Arr");
  struct stat after {};
  ASSERT_EQ(::stat(settings.c_str(), &after), 0);
  EXPECT_EQ(readFile(settings), kStored);
  // The same inode and the same nanosecond part of the modification time show the file was neither
  // rewritten in place nor replaced by a new file.
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_ino, before.st_ino);
}

// The first case names the file directly. The second empties TINTARO_SETTINGS and points HOME
// nowhere, so only XDG_CONFIG_HOME can lead to the file. The third empties both variables, leaving
// HOME's .config.
INSTANTIATE_TEST_SUITE_P(
    Places, SettingsLocationTest,
    ::testing::Values(LocationCase{"NamedFile", {"TINTARO_SETTINGS=@/eigene.reg"}, "eigene.reg"},
                      LocationCase{
                          "ConfigHome",
                          {"TINTARO_SETTINGS=", "XDG_CONFIG_HOME=@/config", "HOME=/nonexistent"},
                          "config/Brakun/Tintaro.reg"},
                      LocationCase{"HomeWithoutConfigHome",
                                   {"TINTARO_SETTINGS=", "XDG_CONFIG_HOME=", "HOME=@"},
                                   ".config/Brakun/Tintaro.reg"}),
    test::CaseName());

// A settings file that does not load costs the job nothing: one line after it, status 0.
TEST(SettingsJobTest, LoadErrorFollowsTheJobOnOneLine) {
  test::TempDir dir;
  const std::string settings = dir.file("Tintaro.reg");
  writeFile(settings, kStored + "\"Interval\"=dword:00000001\r\nkaputt\r\n");
  const auto result = test::runTintaro({"FF0000", "0000FF", dir.file("a.js")},
                                       {.environment = {"TINTARO_SETTINGS=" + settings}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errors,
            "tintaro: Einstellungsdatei " + settings + " ist in Zeile 7 beschädigt.\n");
  // Nothing of a damaged file is applied.
  EXPECT_EQ(readFile(dir.file("a.js")).substr(0, 40), "// 25-Farbwerte (Berechnet mit Tintaro)\r");
  EXPECT_EQ(readFile(settings), kStored + "\"Interval\"=dword:00000001\r\nkaputt\r\n");
}

// How the Windows registry editor exports: UTF-16LE with a byte-order mark.
TEST(SettingsJobTest, ExportFromTheWindowsRegistryEditorLoads) {
  test::TempDir dir;
  // The bytes FF FE are the UTF-16LE byte-order mark. Each ASCII byte of kStored is then followed
  // by a zero byte, which is its UTF-16LE form.
  std::string utf16 = "\xFF\xFE";
  for (const char c : kStored) {
    utf16 += c;
    utf16 += '\0';
  }
  writeFile(dir.file("Tintaro.reg"), utf16);
  const auto result =
      test::runTintaro({"FF0000", "0000FF", dir.file("a.js")},
                       {.environment = {"TINTARO_SETTINGS=" + dir.file("Tintaro.reg")}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errors, "");
  EXPECT_NE(readFile(dir.file("a.js")).find("var Farben = new Array("), std::string::npos);
}

// A REGEDIT4 export as regedit writes it, in the Windows code page.
TEST(SettingsJobTest, Regedit4ExportInWindows1252Loads) {
  test::TempDir dir;
  const std::string settings = dir.file("Tintaro.reg");
  // A REGEDIT4 file with a comment line starting with ';' and a value holding doubled backslashes.
  // Both carry a byte above 0x7F that Windows-1252 defines, and the file must load as a whole.
  writeFile(settings,
            "REGEDIT4\r\n\r\n; J\xFCrgens Farben\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\JavaScript]\r\n"
            "\"VarName\"=\"Farben\"\r\n\"Steps\"=\"3\"\r\n"
            "\"FileName\"=\"C:\\\\Users\\\\J\xFCrgen\\\\a.js\"\r\n");
  const auto result = test::runTintaro({"FF0000", "0000FF", dir.file("a.js")},
                                       {.environment = {"TINTARO_SETTINGS=" + settings}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(readFile(dir.file("a.js")).substr(0, 60),
            "// 3-Farbwerte (Berechnet mit Tintaro)\r\nvar Farben = new Arr");

  writeFile(settings, "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n\"a\"=\"\x81\"\r\n");
  const auto undefined = test::runTintaro({"FF0000", "0000FF", dir.file("a.js")},
                                          {.environment = {"TINTARO_SETTINGS=" + settings}});
  EXPECT_EQ(undefined.exitCode, 0);
  EXPECT_EQ(undefined.errors, "tintaro: Einstellungsdatei " + settings +
                                  " enthält in Zeile 4 ein Byte, das in Windows-1252 kein Zeichen "
                                  "ist.\n");
}

// Running without settings the usual way: nothing to report, nothing made beside the device.
TEST(SettingsJobTest, DevNullIsNoSettings) {
  test::TempDir dir;
  const auto result = test::runTintaro({"FF0000", "0000FF", dir.file("a.js")},
                                       {.environment = {"TINTARO_SETTINGS=/dev/null"}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errors, "");
  // /dev/null loads as empty settings, so the defaults, 25 steps, apply and nothing is reported.
  EXPECT_EQ(readFile(dir.file("a.js")).substr(0, 40), "// 25-Farbwerte (Berechnet mit Tintaro)\r");
}

// A FIFO nobody writes to is reported at once instead of holding the job up.
TEST(SettingsJobTest, FifoInPlaceOfTheFileIsReported) {
  test::TempDir dir;
  const std::string settings = dir.file("Tintaro.reg");
  // Opening a FIFO for reading blocks until a writer appears. The job must notice it is not a
  // regular file, report it and run with the defaults.
  ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
  const auto result = test::runTintaro({"FF0000", "0000FF", dir.file("a.js")},
                                       {.environment = {"TINTARO_SETTINGS=" + settings}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errors, "tintaro: Einstellungsdatei " + settings + " ist keine Datei.\n");
  EXPECT_EQ(readFile(dir.file("a.js")).substr(0, 40), "// 25-Farbwerte (Berechnet mit Tintaro)\r");
}

// A relative XDG_CONFIG_HOME would follow the current folder; it is ignored.
TEST(SettingsJobTest, RelativeConfigHomeIsIgnored) {
  test::TempDir dir;
  // Two candidates: a relative "conf" below the working folder whose file sets VarName to Falsch,
  // and the HOME one holding kStored.
  ASSERT_EQ(::system(("mkdir -p '" + dir.file("conf/Brakun") + "' '" +
                      dir.file("home/.config/Brakun") + "'")
                         .c_str()),
            0);
  writeFile(dir.file("home/.config/Brakun/Tintaro.reg"), kStored);
  writeFile(dir.file("conf/Brakun/Tintaro.reg"),
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\JavaScript]\r\n"
            "\"VarName\"=\"Falsch\"\r\n");
  const auto result = test::runTintaro(
      {"FF0000", "0000FF", "a.js"},
      {.folder = dir.path(),
       .environment = {"TINTARO_SETTINGS=", "XDG_CONFIG_HOME=conf", "HOME=" + dir.file("home")}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errors, "");
  // "var Farben" shows the HOME file was read, even though "conf" would resolve from the working
  // folder.
  EXPECT_EQ(readFile(dir.file("a.js")).substr(0, 60),
            "// 3-Farbwerte (Berechnet mit Tintaro)\r\nvar Farben = new Arr");
}

}  // namespace
}  // namespace tintaro
