#include "app/recovery_report.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/system/recovery_copy.h"
#include "support/case_name.h"
#include "support/disk_events.h"
#include "support/files.h"
#include "support/scoped_environment.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tintaro {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

const char* const kStoredSettings =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\JavaScript]\r\n"
    "\"VarName\"=\"Gerettet\"\r\n";

// Copies that writers left in $XDG_STATE_HOME/tintaro, as kill -9 leaves them: complete, named
// after their file, and locked by nobody.
class RecoveryReportTest : public ::testing::Test {
 protected:
  std::string leaveCopy(const std::string& filePath, const std::string& content,
                        const std::string& letters = "AbCd12") {
    const std::string folder = m_state.file("tintaro");
    ::mkdir(folder.c_str(), 0700);
    const std::string path = folder + "/" + recoveryCopyName(letters, filePath);
    writeFile(path, content);
    return path;
  }

  int runJob(test::ScriptedMessages& messages) {
    return runTintaro(CommandLine({"tintaro", "FF0000", "0000FF", m_dir.file("a.js")}), messages,
                      settingsFile());
  }

  std::string settingsFile() const { return m_dir.file("Tintaro.reg"); }

  TempDir m_dir;
  TempDir m_state;
  test::ScopedEnvironment m_stateHome{"XDG_STATE_HOME", m_state.path()};
};

TEST_F(RecoveryReportTest, CopyLeftByAnEndedWriterIsReportedNamingItAndItsFile) {
  const std::string picture = m_dir.file("bild.jpg");
  writeFile(picture, "halb");
  const std::string copy = leaveCopy(picture, "alt");
  test::ScriptedMessages messages;
  EXPECT_EQ(runJob(messages), kExitSuccess);
  ASSERT_EQ(messages.reports.size(), 1u);
  EXPECT_EQ(messages.reports[0].caption, "Tintaro - Farbverlaufsrechner");
  EXPECT_EQ(messages.reports[0].text,
            "Nach einem abgebrochenen Speichern liegt der alte Inhalt von " + picture +
                " noch in " + copy + ".");
  // The copy is the user's to take back: it stays, and so does the file.
  EXPECT_EQ(readFile(copy), "alt");
  EXPECT_EQ(readFile(picture), "halb");
}

TEST_F(RecoveryReportTest, CopyOfALivingWriterIsNotReported) {
  const std::string copy = leaveCopy(m_dir.file("bild.jpg"), "alt");
  const int holder = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  test::ScriptedMessages messages;
  EXPECT_EQ(runJob(messages), kExitSuccess);
  ::close(holder);
  EXPECT_TRUE(messages.reports.empty());
  EXPECT_EQ(readFile(copy), "alt");
}

// A copy whose file holds the same bytes tells the user nothing: the write that left it never
// changed the file, or its old contents were put back. It goes without a report, and its
// removal reaches the disk. A copy that differs from its file by a single byte is reported.
struct EqualCase {
  std::string name;
  bool settings;  // whether the file is the settings file
  std::string file;
  bool reported;
};

class RecoveryReportEqualTest : public RecoveryReportTest,
                                public ::testing::WithParamInterface<EqualCase> {};

TEST_P(RecoveryReportEqualTest, CopyEqualToItsFileGoesWithoutAReport) {
  const std::string file = GetParam().settings ? settingsFile() : m_dir.file("bild.jpg");
  writeFile(file, GetParam().file);
  const std::string copy = leaveCopy(file, kStoredSettings);
  test::ScriptedMessages messages;
  std::vector<std::string> events;
  {
    test::DiskEventRecorder recorder;
    EXPECT_EQ(runJob(messages), kExitSuccess);
    events = recorder.eventsIn(m_state.path());
  }
  EXPECT_EQ(messages.reports.size(), GetParam().reported ? 1u : 0u);
  EXPECT_EQ(::access(copy.c_str(), F_OK) == 0, GetParam().reported);
  EXPECT_EQ(readFile(file), GetParam().file);
  if (!GetParam().reported) {
    const std::string name = copy.substr(copy.rfind('/') + 1);
    EXPECT_EQ(events, (std::vector<std::string>{"unlink tintaro/" + name, "fsync tintaro"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RecoveryReportEqualTest,
                         ::testing::Values(EqualCase{"Picture", false, kStoredSettings, false},
                                           EqualCase{"Settings", true, kStoredSettings, false},
                                           EqualCase{"PictureOneByteOff", false,
                                                     std::string(kStoredSettings).substr(1) + "x",
                                                     true}),
                         test::CaseName());

struct SettingsCase {
  std::string name;
  std::string settings;  // what the cut-short save left in the settings file
};

class RecoveryReportSettingsTest : public RecoveryReportTest,
                                   public ::testing::WithParamInterface<SettingsCase> {};

// A copy of the settings file is left only by a save that did not finish, so it holds the last
// complete settings: it is put back before the settings are loaded, whatever the file holds,
// even where the file was cut at a line end and still reads as settings.
TEST_P(RecoveryReportSettingsTest, SettingsFileIsPutBackFromItsCopy) {
  writeFile(settingsFile(), GetParam().settings);
  const std::string copy = leaveCopy(settingsFile(), kStoredSettings);
  test::ScriptedMessages messages;
  EXPECT_EQ(runJob(messages), kExitSuccess);
  ASSERT_EQ(messages.reports.size(), 1u);
  EXPECT_EQ(messages.reports[0].text,
            "Einstellungsdatei " + settingsFile() +
                " war nach einem abgebrochenen Speichern beschädigt und wurde aus " + copy +
                " wiederhergestellt.");
  EXPECT_EQ(readFile(settingsFile()), kStoredSettings);
  EXPECT_EQ(::access(copy.c_str(), F_OK), -1);
  // The job was built on the settings put back.
  EXPECT_NE(readFile(m_dir.file("a.js")).find("Gerettet"), std::string::npos);

  // Nothing is left to report at the next start.
  test::ScriptedMessages next;
  EXPECT_EQ(runJob(next), kExitSuccess);
  EXPECT_TRUE(next.reports.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecoveryReportSettingsTest,
    ::testing::Values(
        SettingsCase{"Empty", ""},
        SettingsCase{"CutInTheMiddle", "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CUR"},
        SettingsCase{"CutAfterTheHeaderLine", "Windows Registry Editor Version 5.00\r\n"},
        SettingsCase{"CutAfterTheKeyLine",
                     "Windows Registry Editor Version 5.00\r\n\r\n"
                     "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\JavaScript]\r\n"},
        SettingsCase{"CompleteNewSettings",
                     "Windows Registry Editor Version 5.00\r\n\r\n"
                     "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\JavaScript]\r\n"
                     "\"VarName\"=\"Neu\"\r\n"}),
    test::CaseName());

// A copy whose settings file is gone is the user's to take back, not the start's to put back.
TEST_F(RecoveryReportTest, CopyOfAMissingSettingsFileIsOnlyReported) {
  const std::string copy = leaveCopy(settingsFile(), kStoredSettings);
  test::ScriptedMessages messages;
  EXPECT_EQ(runJob(messages), kExitSuccess);
  ASSERT_EQ(messages.reports.size(), 1u);
  EXPECT_EQ(messages.reports[0].text,
            "Nach einem abgebrochenen Speichern liegt der alte Inhalt von " + settingsFile() +
                " noch in " + copy + ".");
  EXPECT_EQ(readFile(copy), kStoredSettings);
}

TEST(RecoveryCopyNameTest, TellsItsFileBackWhateverThePathHolds) {
  for (const std::string path : {"/a/b.jpg", "/x%2Fy/%/c d.js", "/", "/ä/%25"}) {
    const std::string name = recoveryCopyName("AbCd12", path);
    EXPECT_EQ(name.find('/'), std::string::npos) << path;
    EXPECT_EQ(fileOfRecoveryCopy(name), path);
  }
  for (const std::string name : {"AbCd12-a", "AbCd1-%2Fa", "AbCd12%2Fa", "AbCd12-%2Fa%2",
                                 "AbCd12-%2Fa%41", ".tintaro-AbCd12", "AbCd!2-%2Fa"}) {
    EXPECT_EQ(fileOfRecoveryCopy(name), "") << name;
  }
}

}  // namespace
}  // namespace tintaro
