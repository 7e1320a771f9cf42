/*
 * Tests replaceFile and SafeFileWriter, which put a file's new contents in place so that the
 * target either holds all of them or keeps its old contents. Each test works in a fresh TempDir
 * and checks the folder listing, so no temporary file may be left beside the target. The tests
 * cover permissions, the umask, symlinks and error messages. Two cases run replaceFile in a child
 * process, under a file-size limit or as another user, and the child reports its outcome as an
 * exit code.
 */
#include "platform/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/errors.h"
#include "support/files.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace tintaro {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// Returns the message of the FileCreateError that replaceFile raises for name, or "no error" if
// the call succeeds; any other exception escapes and fails the calling test.
std::string createErrorFor(const std::string& name) {
  try {
    replaceFile(name, "new");
  } catch (const FileCreateError& error) {
    return error.what();
  }
  return "no error";
}

TEST(SafeFileTest, CreatesAndReplacesFiles) {
  TempDir dir;
  replaceFile(dir.file("a.js"), "first");
  EXPECT_EQ(readFile(dir.file("a.js")), "first");
  // Contents are stored byte for byte, so a CRLF ending comes back unchanged, and an empty string
  // leaves an empty file rather than no file.
  replaceFile(dir.file("a.js"), "second\r\n");
  EXPECT_EQ(readFile(dir.file("a.js")), "second\r\n");
  replaceFile(dir.file("a.js"), "");
  EXPECT_EQ(readFile(dir.file("a.js")), "");
  // Only the target remains, so none of the three replacements left a temporary file behind.
  EXPECT_EQ(dir.listing(), "a.js");
}

TEST(SafeFileTest, KeepsAnExistingFilesPermissions) {
  TempDir dir;
  writeFile(dir.file("a.js"), "old");
  ASSERT_EQ(::chmod(dir.file("a.js").c_str(), 0640), 0);
  // 0640 is not a mode a fresh file would get under a usual umask, so the check can tell a kept
  // mode from a newly made one.
  replaceFile(dir.file("a.js"), "new");
  struct stat info {};
  ASSERT_EQ(::stat(dir.file("a.js").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(SafeFileTest, NewFileFollowsTheUmask) {
  TempDir dir;
  // The umask is set to a known value and restored right after the call, so the expected mode does
  // not depend on the mask the test run started with.
  const mode_t old = ::umask(022);
  replaceFile(dir.file("a.js"), "new");
  ::umask(old);
  struct stat info {};
  ASSERT_EQ(::stat(dir.file("a.js").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(SafeFileTest, WritesThroughALink) {
  TempDir dir;
  writeFile(dir.file("real.js"), "old");
  // The link target is relative and names a file in the same folder.
  ASSERT_EQ(::symlink("real.js", dir.file("link.js").c_str()), 0);
  replaceFile(dir.file("link.js"), "new");
  EXPECT_EQ(readFile(dir.file("real.js")), "new");
  struct stat info {};
  // lstat describes the link itself, so this checks that the link was written through and not
  // swapped for a regular file.
  ASSERT_EQ(::lstat(dir.file("link.js").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST(SafeFileTest, TargetsThatCannotBeCreatedNameTheFile) {
  TempDir dir;
  writeFile(dir.file("plain"), "x");
  ::mkdir(dir.file("folder.js").c_str(), 0755);
  for (const std::string& name :
       {dir.file("missing/a.js"), dir.file("folder.js"), dir.file("plain/a.js"), dir.file("x/")}) {
    // Each name fails for its own reason: a missing parent folder, an existing directory, a path
    // below a regular file and a name ending in a slash; all of them must name the file in the
    // message.
    EXPECT_EQ(createErrorFor(name), "Datei " + name + " kann nicht erstellt werden");
  }
  // Nothing was created for any of the four names.
  EXPECT_EQ(dir.listing(), "folder.js plain");
}

TEST(SafeFileTest, UncommittedWriterLeavesTheTargetAlone) {
  TempDir dir;
  writeFile(dir.file("a.js"), "old");
  {
    // The writer is destroyed at the closing brace without being committed, so its half-written
    // contents must be dropped.
    SafeFileWriter writer(dir.file("a.js"));
    writer.write("half");
  }
  EXPECT_EQ(readFile(dir.file("a.js")), "old");
  EXPECT_EQ(dir.listing(), "a.js");
}

struct LimitContext {
  std::string name;
  std::size_t size;
};

// Runs in the limited child: 10 means a StreamWriteError with the expected message, 11 the same
// error with another message, 12 any other exception, 0 no error at all.
int writeBigFile(void* context) {
  const auto* c = static_cast<LimitContext*>(context);
  try {
    replaceFile(c->name, std::string(c->size, 'x'));
  } catch (const StreamWriteError& error) {
    return std::string(error.what()) == "Stream-Write-Fehler" ? 10 : 11;
  } catch (...) {
    return 12;
  }
  return 0;
}

// A file-size limit makes the write fail part-way: the old file stays, no temporary is left.
TEST(SafeFileTest, WriteErrorKeepsTheOldFile) {
  TempDir dir;
  writeFile(dir.file("a.js"), "old");
  // 5000 bytes just exceed the 4096-byte limit, and 3 << 20 bytes exceed it by far, so both a
  // small and a large overrun are tried.
  for (const std::size_t size : {std::size_t{5000}, std::size_t{3} << 20}) {
    LimitContext context{dir.file("a.js"), size};
    EXPECT_EQ(test::runWithFileSizeLimit(4096, writeBigFile, &context), 10) << size;
    EXPECT_EQ(readFile(dir.file("a.js")), "old");
    EXPECT_EQ(dir.listing(), "a.js");
  }
}

// Runs as the other user: 20 means a FileCreateError naming the file, 21 the same error with
// another message, 22 any other exception, 0 success.
int replaceAsNobody(void* context) {
  const auto* name = static_cast<std::string*>(context);
  try {
    replaceFile(*name, "new");
  } catch (const FileCreateError& error) {
    return std::string(error.what()) == "Datei " + *name + " kann nicht erstellt werden" ? 20 : 21;
  } catch (...) {
    return 22;
  }
  return 0;
}

// Write access to the folder would let a rename replace a file its owner protected.
TEST(SafeFileTest, FileWithoutWriteAccessIsNotReplaced) {
  TempDir dir;
  // The folder is writable to everyone, so only the file's own mode can keep the other user from
  // replacing it.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  std::string name = dir.file("geschuetzt.js");
  writeFile(name, "old");
  ASSERT_EQ(::chmod(name.c_str(), 0644), 0);
  // The files are set up first; only root can switch to another user, so without root the rest is
  // skipped.
  if (::getuid() != 0) {
    GTEST_SKIP() << "needs root to act as another user";
  }
  EXPECT_EQ(test::runAsNobody(replaceAsNobody, &name), 20);
  EXPECT_EQ(readFile(name), "old");
  EXPECT_EQ(dir.listing(), "geschuetzt.js");

  // The same user in the same folder may replace a file that is writable to all.
  ASSERT_EQ(::chmod(name.c_str(), 0666), 0);
  EXPECT_EQ(test::runAsNobody(replaceAsNobody, &name), 0);
  EXPECT_EQ(readFile(name), "new");
}

}  // namespace
}  // namespace tintaro
