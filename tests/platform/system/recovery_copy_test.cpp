#include "platform/system/recovery_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/disk_events.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace tintaro {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// The copies' names spell out the paths of the files being rewritten, so the folder that holds
// them, and every folder made on the way to it, is for this user's eyes alone. A folder that
// was there before keeps its mode.
TEST(RecoveryCopyTest, MakesItsMissingFoldersForThisUserOnly) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("kept").c_str(), 0700), 0);
  ASSERT_EQ(::chmod(dir.file("kept").c_str(), 0755), 0);
  const std::string folder = dir.file("kept/state/tintaro");
  writeFile(dir.file("a.js"), "old contents");
  const int source = ::open(dir.file("a.js").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(source, 0);

  UndoOnSignal undo;
  RecoveryCopy copy;
  char buffer[4];
  // Without a umask the folders get exactly the mode they are made with, whatever the run's.
  const mode_t mask = ::umask(0);
  const bool made = copy.make(folder, dir.file("a.js"), source, undo, buffer, sizeof buffer);
  const int error = errno;
  ::umask(mask);
  ::close(source);
  ASSERT_TRUE(made) << std::strerror(error);

  EXPECT_EQ(test::modeOf(dir.file("kept")), 0755u);
  EXPECT_EQ(test::modeOf(dir.file("kept/state")), 0700u);
  EXPECT_EQ(test::modeOf(folder), 0700u);
  EXPECT_EQ(test::modeOf(folder + "/" + copy.name()), 0600u);
  EXPECT_EQ(readFile(folder + "/" + copy.name()), "old contents");
}

// A folder made is on disk only once the folder above it is: a crash could otherwise take the
// recovery folder, and the copy in it, away. A copy removed must stay removed, or it could
// come back after a crash and be put back over newer contents.
TEST(RecoveryCopyTest, FoldersMadeAndCopiesRemovedReachTheDisk) {
  TempDir dir;
  writeFile(dir.file("a.js"), "old contents");
  const int source = ::open(dir.file("a.js").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(source, 0);
  UndoOnSignal undo;
  RecoveryCopy copy;
  char buffer[64];
  test::DiskEventRecorder recorder;
  const bool made =
      copy.make(dir.file("state/tintaro"), dir.file("a.js"), source, undo, buffer, sizeof buffer);
  ::close(source);
  ASSERT_TRUE(made) << std::strerror(errno);
  const std::string name = copy.name();
  undo.disarm();
  copy.remove();
  EXPECT_EQ(
      recorder.eventsIn(dir.path()),
      (std::vector<std::string>{
          "mkdir state", "fsync .", "mkdir state/tintaro", "fsync state",
          "fsync state/tintaro/.tintaro-*", "rename state/tintaro/.tintaro-* state/tintaro/" + name,
          "fsync state/tintaro", "unlink state/tintaro/" + name, "fsync state/tintaro"}));
}

struct LeftCopyCase {
  std::string name;
  std::string file;  // what the file holds; "-" for no file
  std::string copy;
  bool equal;
};

class RecoveryCopyEqualTest : public ::testing::TestWithParam<LeftCopyCase> {};

TEST_P(RecoveryCopyEqualTest, FileEqualsItsCopyOnlyByteForByte) {
  TempDir dir;
  if (GetParam().file != "-") {
    writeFile(dir.file("a.js"), GetParam().file);
  }
  writeFile(dir.file("copy"), GetParam().copy);
  EXPECT_EQ(fileEqualsItsCopy({dir.file("copy"), dir.file("a.js")}), GetParam().equal);
}

const std::string kLong(200000, 'x');

INSTANTIATE_TEST_SUITE_P(Cases, RecoveryCopyEqualTest,
                         ::testing::Values(LeftCopyCase{"Same", "old", "old", true},
                                           LeftCopyCase{"BothEmpty", "", "", true},
                                           LeftCopyCase{"SameOverSeveralReads", kLong, kLong, true},
                                           LeftCopyCase{"LastByteDiffers", kLong,
                                                        kLong.substr(1) + "y", false},
                                           LeftCopyCase{"CutShort", "ol", "old", false},
                                           LeftCopyCase{"Longer", "old!", "old", false},
                                           LeftCopyCase{"NoFile", "-", "old", false}),
                         test::CaseName());

}  // namespace
}  // namespace tintaro
