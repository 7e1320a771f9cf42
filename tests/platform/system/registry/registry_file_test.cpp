#include "platform/system/registry/registry_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/system/registry/registry_text.h"
#include "support/disk_events.h"
#include "support/files.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace tintaro {
namespace {

using Status = SettingsFileRead::Status;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Whether another open of `path` could take an exclusive lock now.
bool canLock(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) {
    return false;
  }
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return locked;
}

TEST(SettingsFileReadTest, TellsMissingFromUnreadable) {
  TempDir dir;
  writeFile(dir.file("plain"), "Windows Registry Editor Version 5.00\r\n");
  ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
  const SettingsFileRead plain = readSettingsFile(dir.file("plain"));
  EXPECT_EQ(plain.status, Status::ok);
  EXPECT_EQ(plain.bytes, "Windows Registry Editor Version 5.00\r\n");
  EXPECT_EQ(readSettingsFile(dir.file("missing")).status, Status::missing);
  EXPECT_EQ(readSettingsFile(dir.file("plain/below")).status, Status::missing);
  EXPECT_EQ(readSettingsFile(dir.file("folder")).status, Status::notAFile);
  EXPECT_EQ(readSettingsFile(dir.file("fifo")).status, Status::notAFile);
  // A device holds no settings and is never read; a dangling link names a file still to make.
  EXPECT_EQ(readSettingsFile("/dev/null").status, Status::missing);
  EXPECT_EQ(readSettingsFile("/dev/zero").status, Status::missing);
  ASSERT_EQ(::symlink(dir.file("nowhere").c_str(), dir.file("dangling").c_str()), 0);
  EXPECT_EQ(readSettingsFile(dir.file("dangling")).status, Status::missing);
  writeFile(dir.file("empty"), "");
  EXPECT_EQ(readSettingsFile(dir.file("empty")).status, Status::ok);
}

TEST(SettingsFileReadTest, RefusesALargeFileWithoutReadingIt) {
  TempDir dir;
  const std::string file = dir.file("big");
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kMaxRegistryFileSize) + 1), 0);
  const SettingsFileRead big = readSettingsFile(file);
  EXPECT_EQ(big.status, Status::tooLarge);
  EXPECT_TRUE(big.bytes.empty());
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kMaxRegistryFileSize)), 0);
  ::close(fd);
  EXPECT_EQ(readSettingsFile(file).status, Status::ok);
}

TEST(SettingsFileFolderTest, CreatesMissingFoldersForThisUserOnly) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("kept").c_str(), 0700), 0);
  ASSERT_EQ(::chmod(dir.file("kept").c_str(), 0755), 0);
  // Without a umask the folders get exactly the mode they are made with, whatever the run's.
  const mode_t mask = ::umask(0);
  EXPECT_NO_THROW(createFolderFor(dir.file("kept/a/b/Tintaro.reg")));
  ::umask(mask);
  EXPECT_EQ(test::modeOf(dir.file("kept")), 0755u);
  EXPECT_EQ(test::modeOf(dir.file("kept/a")), 0700u);
  EXPECT_EQ(test::modeOf(dir.file("kept/a/b")), 0700u);
  createFolderFor(dir.file("kept/a/b/Tintaro.reg"));  // already there
  writeFile(dir.file("file"), "x");
  try {
    createFolderFor(dir.file("file/a/Tintaro.reg"));
    FAIL() << "no error";
  } catch (const FileCreateError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Datei " + dir.file("file/a") + " kann nicht erstellt werden");
  }
}

// Each folder made is on disk before anything goes into it: its name is in the folder above,
// and that folder is flushed, or a crash can take the folder and the settings with it.
TEST(SettingsFileFolderTest, EachFolderMadeReachesTheDisk) {
  TempDir dir;
  test::DiskEventRecorder recorder;
  createFolderFor(dir.file("a/b/Tintaro.reg"));
  EXPECT_EQ(recorder.eventsIn(dir.path()),
            (std::vector<std::string>{"mkdir a", "fsync .", "mkdir a/b", "fsync a"}));
}

TEST(SettingsFileLockTest, HoldsALockFileThatStays) {
  TempDir dir;
  const std::string file = dir.file("Tintaro.reg");
  {
    const SettingsFileLock lock(file);
    EXPECT_EQ(test::modeOf(file + ".lock"), 0600u);
    EXPECT_FALSE(canLock(file + ".lock"));
  }
  EXPECT_TRUE(canLock(file + ".lock"));
  EXPECT_EQ(dir.listing(), "Tintaro.reg.lock");
}

struct LockContext {
  std::string file;
};

// The folder is closed to everyone but root; the user, without root's rights, is the calling
// one, or nobody when that is root.
TEST(SettingsFileLockTest, LocksTheSettingsFileWhenTheFolderIsClosed) {
  TempDir dir;
  LockContext context{dir.file("Tintaro.reg")};
  writeFile(context.file, "x");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  const int status = test::runUnprivileged(
      [](void* raw) {
        const std::string& file = static_cast<LockContext*>(raw)->file;
        try {
          const SettingsFileLock lock(file);
          return canLock(file) ? 1 : 0;
        } catch (const PlatformError&) {
          return 2;
        }
      },
      &context);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dir.listing(), "Tintaro.reg");
  // Without a settings file there is nothing to lock, and nothing could be written.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::unlink(context.file.c_str()), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  EXPECT_EQ(test::runUnprivileged(
                [](void* raw) {
                  try {
                    const SettingsFileLock lock(static_cast<LockContext*>(raw)->file);
                    return 1;
                  } catch (const FileCreateError&) {
                    return 0;
                  }
                },
                &context),
            0);
}

TEST(SettingsFileWritableTest, TellsWhetherAnExistingFileIsClosed) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  LockContext context{dir.file("Tintaro.reg")};
  EXPECT_FALSE(isClosedForWriting(context.file));  // missing is not closed
  writeFile(context.file, "x");
  ASSERT_EQ(::chmod(context.file.c_str(), 0644), 0);
  EXPECT_FALSE(isClosedForWriting(context.file));
  // Closed to everyone but root, for a user without root's rights.
  ASSERT_EQ(::chmod(context.file.c_str(), 0444), 0);
  EXPECT_EQ(test::runUnprivileged(
                [](void* raw) {
                  return isClosedForWriting(static_cast<LockContext*>(raw)->file) ? 0 : 1;
                },
                &context),
            0);
}

}  // namespace
}  // namespace tintaro
