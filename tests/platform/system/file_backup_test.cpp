/*
 * Tests backUpFile, which copies an original file to a backup path. The backup takes its contents,
 * mode and owner from the original, and a failed copy leaves an existing backup untouched.
 */
#include "platform/system/file_backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/base/errors.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/test_run.h"

namespace tintaro {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(FileBackupTest, CopiesEveryByteWithTheOriginalsMode) {
  TempDir dir;
  std::string content;
  // i * 7 wraps through every byte value, since 7 is odd, so all 256 values appear many times over
  // the 200000 bytes.
  for (int i = 0; i < 200000; ++i) {
    content += static_cast<char>(i * 7);
  }
  writeFile(dir.file("a"), content);
  ASSERT_EQ(::chmod(dir.file("a").c_str(), 0600), 0);
  // Neither the umask nor an older backup's mode may open it up.
  writeFile(dir.file("b"), "old");
  ASSERT_EQ(::chmod(dir.file("b").c_str(), 0644), 0);
  // With a umask of 0, any mode wider than the original's 0600 would show up in the copies.
  const mode_t mask = ::umask(0);
  backUpFile(dir.file("a"), dir.file("b"));
  // One backup overwrites an existing 0644 file, the other creates a new file, so both paths must
  // end at 0600.
  backUpFile(dir.file("a"), dir.file("c"));
  ::umask(mask);
  EXPECT_EQ(readFile(dir.file("b")), content);
  EXPECT_EQ(test::modeOf(dir.file("b")), 0600u);
  EXPECT_EQ(readFile(dir.file("c")), content);
  EXPECT_EQ(test::modeOf(dir.file("c")), 0600u);
  EXPECT_EQ(dir.listing(), "a b c");
}

// Only root may give a file to another user.
using FileBackupAsRootTest = test::AsRootTest;

TEST_F(FileBackupAsRootTest, KeepsTheOriginalsOwner) {
  TempDir dir;
  writeFile(dir.file("a"), "settings");
  // The original is given to another uid and gid, which the backup must carry as well.
  ASSERT_EQ(::chown(dir.file("a").c_str(), 65534, 65534), 0);
  backUpFile(dir.file("a"), dir.file("a.bak"));
  struct stat info {};
  ASSERT_EQ(::stat(dir.file("a.bak").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
}

TEST(FileBackupTest, MissingOriginalLeavesTheBackupAsItWas) {
  TempDir dir;
  writeFile(dir.file("b"), "old");
  try {
    backUpFile(dir.file("missing"), dir.file("b"));
    FAIL() << "nothing raised";
  } catch (const FileCreateError& error) {
    EXPECT_EQ(std::string(error.what()), "Datei " + dir.file("b") + " kann nicht erstellt werden");
    // The message names the backup, while the saved errno is the ENOENT caused by the missing
    // original.
    EXPECT_EQ(error.systemError(), ENOENT);
  }
  EXPECT_EQ(readFile(dir.file("b")), "old");
  EXPECT_EQ(dir.listing(), "b");
}

}  // namespace
}  // namespace tintaro
