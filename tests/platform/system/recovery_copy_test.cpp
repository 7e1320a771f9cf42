#include "platform/system/recovery_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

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

}  // namespace
}  // namespace tintaro
