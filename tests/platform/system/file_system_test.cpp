/*
 * Tests sameFile, which decides from two stat results whether they describe one file by comparing
 * device and inode as a pair. Parameterised rows feed it hand-filled stat structures. A second
 * test stats real names: the file itself, a hard link, a followed symlink, the symlink itself and
 * a copy.
 */
#include "platform/system/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/case_name.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace tintaro {
namespace {

// One row: a name for the test, the (device, inode) pair of each side and the expected answer.
struct FileIdentityCase {
  const char* name;
  dev_t firstDevice;
  ino_t firstInode;
  dev_t secondDevice;
  ino_t secondInode;
  bool same;
};

class SameFileIdentityTest : public ::testing::TestWithParam<FileIdentityCase> {};

// Inode numbers repeat on other file systems, so only the pair names a file; size and times
// may change between two looks at one file.
TEST_P(SameFileIdentityTest, TakesDeviceAndInodeTogether) {
  const FileIdentityCase& c = GetParam();
  struct stat first {};
  first.st_dev = c.firstDevice;
  first.st_ino = c.firstInode;
  // Size and modification time differ on purpose, so the result may depend only on the identity
  // fields.
  first.st_size = 10;
  struct stat second {};
  second.st_dev = c.secondDevice;
  second.st_ino = c.secondInode;
  second.st_size = 20;
  second.st_mtim.tv_sec = 1;
  EXPECT_EQ(sameFile(first, second), c.same);
  // Both argument orders are checked, so the comparison must be symmetric.
  EXPECT_EQ(sameFile(second, first), c.same);
}

// The swapped row, 8/12 against 12/8, catches a comparison that matches a device against an inode.
INSTANTIATE_TEST_SUITE_P(Cases, SameFileIdentityTest,
                         ::testing::Values(FileIdentityCase{"BothEqual", 8, 12, 8, 12, true},
                                           FileIdentityCase{"OtherInode", 8, 12, 8, 13, false},
                                           FileIdentityCase{"OtherDevice", 8, 12, 9, 12, false},
                                           FileIdentityCase{"DeviceAndInodeSwapped", 8, 12, 12, 8,
                                                            false}),
                         test::CaseName());

// stat follows a symlink to its target, while followLink false uses lstat and describes the link
// itself; a failed call is reported and the zeroed structure is still returned.
struct stat statOf(const std::string& path, bool followLink = true) {
  struct stat info {};
  EXPECT_EQ(followLink ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info), 0) << path;
  return info;
}

TEST(SameFileTest, KnowsEveryNameOfAFileAndNoCopyOfIt) {
  test::TempDir dir;
  const std::string file = dir.file("a");
  test::writeFile(file, "x");
  test::writeFile(dir.file("copy"), "x");
  ASSERT_EQ(::link(file.c_str(), dir.file("hard").c_str()), 0);
  ASSERT_EQ(::symlink("a", dir.file("soft").c_str()), 0);

  EXPECT_TRUE(sameFile(statOf(file), statOf(file)));
  EXPECT_TRUE(sameFile(statOf(file), statOf(dir.file("hard"))));
  EXPECT_TRUE(sameFile(statOf(file), statOf(dir.file("soft"))));
  // The link itself has its own inode, so it is not the file it points to.
  EXPECT_FALSE(sameFile(statOf(file), statOf(dir.file("soft"), false)));
  // Equal contents are not enough: the copy has an inode of its own.
  EXPECT_FALSE(sameFile(statOf(file), statOf(dir.file("copy"))));
}

}  // namespace
}  // namespace tintaro
