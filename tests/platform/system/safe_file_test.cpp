#include "platform/system/safe_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/errors.h"
#include "platform/system/recovery_copy.h"
#include "platform/system/temp_file_cleanup.h"
#include "support/case_name.h"
#include "support/disk_events.h"
#include "support/files.h"
#include "support/process.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "support/test_run.h"

namespace tintaro {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

constexpr uid_t kNobody = 65534;
const std::string kBig(std::size_t{3} << 20, 'x');  // more than the writer buffers at once

// What replacing a file ends in, as an exit status that a child process can hand back.
enum Outcome : int { kReplaced = 0, kWriteError = 10, kCreateError = 20, kOtherError = 30 };

int replaceOutcome(const std::string& name, std::string_view content, bool durable = false) {
  try {
    replaceFile(name, content, durable);
  } catch (const FileCreateError& error) {
    if (error.systemError() == 0) {
      return kOtherError;
    }
    return error.what() == "Datei " + name + " kann nicht erstellt werden" ? kCreateError
                                                                           : kOtherError;
  } catch (const StreamWriteError& error) {
    return std::string(error.what()) == "Stream-Write-Fehler" && error.systemError() != 0
               ? kWriteError
               : kOtherError;
  } catch (...) {
    return kOtherError;
  }
  return kReplaced;
}

std::string createErrorFor(const std::string& name) {
  try {
    replaceFile(name, "new");
  } catch (const FileCreateError& error) {
    return error.what();
  }
  return "no error";
}

// The system's error number that replacing the file failed with, or -1 when it did not fail.
int systemErrorFor(const std::string& name, std::string_view content = "new") {
  try {
    replaceFile(name, content);
  } catch (const PlatformError& error) {
    return error.systemError();
  }
  return -1;
}

bool hasTemporaryFile(const TempDir& dir) {
  return dir.listing().find(".tintaro-") != std::string::npos;
}

mode_t typeOf(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

TEST(SafeFileTest, CreatesAndReplacesFiles) {
  TempDir dir;
  replaceFile(dir.file("a.js"), "first");
  EXPECT_EQ(readFile(dir.file("a.js")), "first");
  replaceFile(dir.file("a.js"), "second\r\n");
  EXPECT_EQ(readFile(dir.file("a.js")), "second\r\n");
  replaceFile(dir.file("a.js"), "");
  EXPECT_EQ(readFile(dir.file("a.js")), "");
  replaceFile(dir.file("a.js"), kBig, true);
  EXPECT_TRUE(readFile(dir.file("a.js")) == kBig);
  EXPECT_EQ(dir.listing(), "a.js");
}

struct FlushCase {
  std::string name;
  bool existing;  // whether a file is replaced
  bool durable;
  // What reaches the disk in the file's folder, in order.
  std::vector<std::string> events;
};

class SafeFileFlushTest : public ::testing::TestWithParam<FlushCase> {};

// A crash leaves the old file or the new one: a file renamed over another has its data on disk
// before the rename, or the rename can reach the disk first and leave the name on an empty or
// cut file, with the old one gone. A new file replaces nothing, and stays in the cache unless
// asked to be durable.
TEST_P(SafeFileFlushTest, DataBeforeTheRenameAndTheFolderAfterIt) {
  TempDir dir;
  if (GetParam().existing) {
    writeFile(dir.file("a.jpg"), "old");
  }
  test::DiskEventRecorder recorder;
  replaceFile(dir.file("a.jpg"), "new", GetParam().durable);
  EXPECT_EQ(recorder.eventsIn(dir.path()), GetParam().events);
  EXPECT_EQ(readFile(dir.file("a.jpg")), "new");
}

const std::vector<std::string> kFlushedReplacement = {"fsync .tintaro-*", "rename .tintaro-* a.jpg",
                                                      "fsync ."};

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeFileFlushTest,
    ::testing::Values(FlushCase{"ReplacedExport", true, false, kFlushedReplacement},
                      FlushCase{"ReplacedDurableFile", true, true, kFlushedReplacement},
                      FlushCase{"NewDurableFile", false, true, kFlushedReplacement},
                      FlushCase{"NewExport", false, false, {"rename .tintaro-* a.jpg"}}),
    test::CaseName());

TEST(SafeFileTest, KeepsAnExistingFilesPermissions) {
  TempDir dir;
  writeFile(dir.file("a.js"), "old");
  ASSERT_EQ(::chmod(dir.file("a.js").c_str(), 0640), 0);
  replaceFile(dir.file("a.js"), "new");
  struct stat info {};
  ASSERT_EQ(::stat(dir.file("a.js").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(SafeFileTest, NewFileFollowsTheUmask) {
  TempDir dir;
  const mode_t old = ::umask(022);
  replaceFile(dir.file("a.js"), "new");
  ::umask(old);
  struct stat info {};
  ASSERT_EQ(::stat(dir.file("a.js").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

struct LinkCase {
  std::string name;
  bool targetExists;
};

class SafeFileLinkTest : public ::testing::TestWithParam<LinkCase> {};

// The file the link names is replaced in its own folder, and a dangling link creates it, as a
// shell redirection would; the link itself stays a link.
TEST_P(SafeFileLinkTest, WritesTheFileTheLinkNames) {
  TempDir dir;
  TempDir elsewhere;
  const std::string real = elsewhere.file("real.js");
  if (GetParam().targetExists) {
    writeFile(real, "old");
  }
  ASSERT_EQ(::symlink(real.c_str(), dir.file("link.js").c_str()), 0);
  replaceFile(dir.file("link.js"), "new");
  EXPECT_EQ(readFile(real), "new");
  EXPECT_EQ(typeOf(dir.file("link.js")), S_IFLNK);
  EXPECT_EQ(dir.listing(), "link.js");
  EXPECT_EQ(elsewhere.listing(), "real.js");
}

INSTANTIATE_TEST_SUITE_P(Links, SafeFileLinkTest,
                         ::testing::Values(LinkCase{"ToAFile", true}, LinkCase{"Dangling", false}),
                         test::CaseName());

TEST(SafeFileTest, FailedWriteThroughADanglingLinkCreatesNothing) {
  TempDir dir;
  ASSERT_EQ(::symlink("real.js", dir.file("link.js").c_str()), 0);
  for (const std::size_t size : {std::size_t{5000}, kBig.size()}) {
    const auto end =
        test::runChild([&] { return replaceOutcome(dir.file("link.js"), std::string(size, 'x')); },
                       {.fileSizeLimit = 4096});
    EXPECT_EQ(end.exitCode, kWriteError) << size;
    EXPECT_EQ(dir.listing(), "link.js") << size;
  }
}

struct PlantedLinkCase {
  std::string name;
  bool targetExists;
};

// Root alone can plant a link as another user. The suite tells how the program takes the
// kernel's refusal; where fs.protected_symlinks is off the kernel does not refuse and the suite
// has nothing to test, so its CTest test reports itself skipped, with the reason, then too.
class SafeFilePlantedLinkAsRootTest : public test::AsRootTest,
                                      public ::testing::WithParamInterface<PlantedLinkCase> {
 protected:
  void SetUp() override {
    AsRootTest::SetUp();
    if (!IsSkipped() && readFile("/proc/sys/fs/protected_symlinks").substr(0, 1) == "0") {
      GTEST_SKIP() << "fs.protected_symlinks is off in this kernel: links are followed";
    }
  }
};

// In a sticky folder open to all, the kernel does not follow a link that another user put
// there: otherwise anyone could make root overwrite or create any file.
TEST_P(SafeFilePlantedLinkAsRootTest, RootDoesNotWriteThroughIt) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string shared = dir.file("shared");
  ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string victim = dir.file("geheim");
  if (GetParam().targetExists) {
    writeFile(victim, "old");
  }
  const std::string link = shared + "/link.js";
  const auto planted = test::runChild([&] { return ::symlink(victim.c_str(), link.c_str()); },
                                      {.unprivileged = true});
  ASSERT_EQ(planted.exitCode, 0);
  struct stat info {};
  ASSERT_EQ(::lstat(link.c_str(), &info), 0);
  ASSERT_EQ(info.st_uid, kNobody);

  EXPECT_EQ(createErrorFor(link), "Datei " + link + " kann nicht erstellt werden");
  EXPECT_EQ(typeOf(link), S_IFLNK);
  if (GetParam().targetExists) {
    EXPECT_EQ(readFile(victim), "old");
    EXPECT_EQ(dir.listing(), "geheim shared");
  } else {
    EXPECT_EQ(dir.listing(), "shared");
  }
}

INSTANTIATE_TEST_SUITE_P(Links, SafeFilePlantedLinkAsRootTest,
                         ::testing::Values(PlantedLinkCase{"ToAFile", true},
                                           PlantedLinkCase{"Dangling", false}),
                         test::CaseName());

// Replacing a device by a regular file would break it for every program on the system. Run
// without root's rights, so that a fault cannot replace /dev/null.
TEST(SafeFileTest, WritesIntoADeviceThroughALinkAndKeepsBoth) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string link = dir.file("null.js");
  ASSERT_EQ(::symlink("/dev/null", link.c_str()), 0);
  const auto end = test::runChild(
      [&] {
        const int plain = replaceOutcome(link, "new");
        return plain != kReplaced ? plain : replaceOutcome(link, kBig, true);
      },
      {.unprivileged = true});
  EXPECT_EQ(end.exitCode, kReplaced);
  EXPECT_EQ(typeOf(link), S_IFLNK);
  EXPECT_EQ(typeOf("/dev/null"), S_IFCHR);
  EXPECT_EQ(dir.listing(), "null.js");
}

// A FIFO is written for whoever reads it; opening it waits until a reader comes.
TEST(SafeFileTest, WritesIntoAFifoForItsReader) {
  TempDir dir;
  const std::string fifo = dir.file("pipe.js");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  test::ProcessResult reader;
  // Should the FIFO be replaced after all, the reader is not left waiting for ever.
  std::thread reading([&] {
    reader = test::runProcess({"/usr/bin/timeout", "10", "/bin/cat", fifo});
  });
  const int outcome = replaceOutcome(fifo, "neu\r\n");
  reading.join();
  EXPECT_EQ(outcome, kReplaced);
  EXPECT_EQ(reader.exitCode, 0);
  EXPECT_EQ(reader.output, "neu\r\n");
  EXPECT_EQ(typeOf(fifo), S_IFIFO);
  EXPECT_EQ(dir.listing(), "pipe.js");
}

// Each error carries the system's own reason from the call that failed.
TEST(SafeFileTest, TargetsThatCannotBeCreatedNameTheFileAndTheReason) {
  TempDir dir;
  writeFile(dir.file("plain"), "x");
  ASSERT_EQ(::mkdir(dir.file("folder.js").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("folder.js", dir.file("to-folder.js").c_str()), 0);
  const std::pair<std::string, int> cases[] = {
      {dir.file("missing/a.js"), ENOENT}, {dir.file("folder.js"), EISDIR},
      {dir.file("to-folder.js"), EISDIR}, {dir.file("plain/a.js"), ENOTDIR},
      {dir.file("x/"), EISDIR},           {"", ENOENT}};
  for (const auto& [name, reason] : cases) {
    EXPECT_EQ(createErrorFor(name), "Datei " + name + " kann nicht erstellt werden");
    EXPECT_EQ(systemErrorFor(name), reason) << name;
  }
  EXPECT_EQ(dir.listing(), "folder.js plain to-folder.js");
}

TEST(SafeFileTest, WriteErrorCarriesTheSystemsReason) {
  TempDir dir;
  const auto end = test::runChild(
      [&] { return systemErrorFor(dir.file("a.js"), std::string(5000, 'x')) == EFBIG ? 0 : 1; },
      {.fileSizeLimit = 4096});
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(dir.listing(), "");
}

// A reader that quits makes the write fail like any other, not end the process by SIGPIPE.
TEST(SafeFileTest, FifoWhoseReaderQuitsIsAWriteError) {
  TempDir dir;
  const std::string fifo = dir.file("pipe.js");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread reader([&] {
    const int fd = ::open(fifo.c_str(), O_RDONLY);
    if (fd >= 0) {
      ::close(fd);
    }
  });
  const auto end = test::runChild([&] {
    ::signal(SIGPIPE, SIG_DFL);
    const int reason = systemErrorFor(fifo, kBig);
    // Nothing of the signal is left to strike later either.
    sigset_t pending;
    ::sigpending(&pending);
    return reason == EPIPE && ::sigismember(&pending, SIGPIPE) == 0 ? 0 : 1;
  });
  reader.join();
  EXPECT_EQ(end.signal, 0);
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(typeOf(fifo), S_IFIFO);
  EXPECT_EQ(dir.listing(), "pipe.js");
}

TEST(SafeFileTest, UncommittedWriterLeavesTheTargetAlone) {
  TempDir dir;
  writeFile(dir.file("a.js"), "old");
  {
    SafeFileWriter writer(dir.file("a.js"));
    writer.write(kBig);
  }
  EXPECT_EQ(readFile(dir.file("a.js")), "old");
  EXPECT_EQ(dir.listing(), "a.js");
}

// A file-size limit makes the write fail part-way: the old file stays, no temporary is left.
TEST(SafeFileTest, WriteErrorKeepsTheOldFile) {
  TempDir dir;
  writeFile(dir.file("a.js"), "old");
  for (const std::size_t size : {std::size_t{5000}, kBig.size()}) {
    const auto end =
        test::runChild([&] { return replaceOutcome(dir.file("a.js"), std::string(size, 'x')); },
                       {.fileSizeLimit = 4096});
    EXPECT_EQ(end.exitCode, kWriteError) << size;
    EXPECT_EQ(readFile(dir.file("a.js")), "old");
    EXPECT_EQ(dir.listing(), "a.js");
  }
}

// Write access to the folder would let a rename replace a file its owner protected. The file
// is closed to everyone but root, and the writer has no root's rights.
TEST(SafeFileTest, FileWithoutWriteAccessIsNotReplaced) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const std::string name = dir.file("geschuetzt.js");
  writeFile(name, "old");
  ASSERT_EQ(::chmod(name.c_str(), 0444), 0);
  const auto unprivileged = [&] {
    return test::runChild([&] { return replaceOutcome(name, "new"); }, {.unprivileged = true});
  };
  EXPECT_EQ(unprivileged().exitCode, kCreateError);
  EXPECT_EQ(readFile(name), "old");
  EXPECT_EQ(dir.listing(), "geschuetzt.js");

  // The same user in the same folder may replace a file that is writable to all.
  ASSERT_EQ(::chmod(name.c_str(), 0666), 0);
  EXPECT_EQ(unprivileged().exitCode, kReplaced);
  EXPECT_EQ(readFile(name), "new");
  EXPECT_EQ(dir.listing(), "geschuetzt.js");
}

// A folder that only root may write to, holding a file that all may write: a writer without
// root's rights (the calling user, or nobody when that is root) cannot put a temporary file
// beside it, so the file is rewritten in place. The writer's recovery folder is
// $XDG_STATE_HOME/tintaro in a folder of its own.
class SafeFileClosedFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(file(), "old");
    ASSERT_EQ(::chmod(file().c_str(), 0666), 0);
    ASSERT_EQ(::chmod(m_dir.path().c_str(), 0555), 0);
    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    m_inode = info.st_ino;
    ASSERT_EQ(::chmod(m_state.path().c_str(), 0755), 0);
    if (::getuid() == 0) {
      ASSERT_EQ(::chown(m_state.path().c_str(), writer(), writer()), 0);
    }
  }

  // The user the writer runs as.
  static uid_t writer() { return test::unprivilegedUserId(); }

  std::string file() const { return m_dir.file("a.js"); }
  std::string recoveryFolder() const { return m_state.file("tintaro"); }
  // The recovery copies that are there, by name, as writers left them.
  std::vector<LeftRecoveryCopy> copies() const { return findLeftRecoveryCopies(recoveryFolder()); }
  // Everything in the recovery folder, temporary files included.
  std::string recoveryListing() const {
    std::string names;
    std::error_code noFolder;
    for (const auto& entry : std::filesystem::directory_iterator(recoveryFolder(), noFolder)) {
      names += (names.empty() ? "" : " ") + entry.path().filename().string();
    }
    return names;
  }

  TempDir m_dir;
  TempDir m_state;
  test::ScopedEnvironment m_stateHome{"XDG_STATE_HOME", m_state.path()};
  ino_t m_inode = 0;
};

TEST_F(SafeFileClosedFolderTest, ReplacesTheFileInPlace) {
  for (const std::string& content : {std::string("new"), kBig, std::string()}) {
    const auto end =
        test::runChild([&] { return replaceOutcome(file(), content); }, {.unprivileged = true});
    EXPECT_EQ(end.exitCode, kReplaced) << content.size();
    EXPECT_TRUE(readFile(file()) == content) << content.size();
    EXPECT_EQ(m_dir.listing(), "a.js");
    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    EXPECT_EQ(info.st_ino, m_inode);
    EXPECT_EQ(info.st_uid, ::getuid());
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    // The copy of the old contents goes once the new ones are on disk.
    EXPECT_EQ(recoveryListing(), "") << content.size();
  }
}

TEST_F(SafeFileClosedFolderTest, InPlaceReplacementWithEmptyContentsLeavesAnEmptyFile) {
  const auto end =
      test::runChild([&] { return replaceOutcome(file(), ""); }, {.unprivileged = true});
  EXPECT_EQ(end.exitCode, kReplaced);
  EXPECT_EQ(readFile(file()), "");
  struct stat info {};
  ASSERT_EQ(::stat(file().c_str(), &info), 0);
  EXPECT_EQ(info.st_size, 0);
  EXPECT_EQ(m_dir.listing(), "a.js");
}

// Where the old contents cannot be kept safe first, the file is not touched at all.
TEST_F(SafeFileClosedFolderTest, WithoutARecoveryCopyTheFileStaysUntouched) {
  ASSERT_EQ(::chmod(m_state.path().c_str(), 0555), 0);
  const auto end =
      test::runChild([&] { return replaceOutcome(file(), kBig); }, {.unprivileged = true});
  EXPECT_EQ(end.exitCode, kCreateError);
  EXPECT_EQ(readFile(file()), "old");
  EXPECT_EQ(m_state.listing(), "");
}

struct KillPointCase {
  std::string name;
  std::size_t written;  // bytes handed to the writer before the kill
  bool committed;
};

class SafeFileKillInPlaceTest : public SafeFileClosedFolderTest,
                                public ::testing::WithParamInterface<KillPointCase> {};

// kill -9 leaves no chance to clean up: at every moment the file holds the old contents or the
// complete new ones, or the old contents are in a named copy, complete, readable to the user
// alone, and found as left behind by a writer that ended.
TEST_P(SafeFileKillInPlaceTest, OldContentsSurviveInTheFileOrTheRecoveryCopy) {
  const std::string content = kBig.substr(0, GetParam().written);
  const auto end = test::runChild(
      [&] {
        SafeFileWriter writer(file());
        writer.write(content);
        if (GetParam().committed) {
          writer.commit();
        }
        ::raise(SIGKILL);
        return 0;
      },
      {.unprivileged = true});
  ASSERT_EQ(end.signal, SIGKILL);
  const std::string now = readFile(file());
  const std::vector<LeftRecoveryCopy> left = copies();
  if (GetParam().committed) {
    EXPECT_TRUE(now == content);
    EXPECT_TRUE(left.empty());
  } else {
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].filePath, file());
    EXPECT_EQ(readFile(left[0].copyPath), "old");
    struct stat info {};
    ASSERT_EQ(::stat(left[0].copyPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(info.st_uid, writer());
    // What does not fit the writer's buffer reaches the file itself; less stays in the writer.
    EXPECT_TRUE(now == "old" || (GetParam().written >= (std::size_t{1} << 20) && now != "old"));
  }
  EXPECT_EQ(recoveryListing().find(".tintaro-"), std::string::npos);
  EXPECT_EQ(m_dir.listing(), "a.js");
}

INSTANTIATE_TEST_SUITE_P(KillPoints, SafeFileKillInPlaceTest,
                         ::testing::Values(KillPointCase{"BeforeAnyWrite", 0, false},
                                           KillPointCase{"WithTheFirstBytesBuffered", 100, false},
                                           KillPointCase{"PartWayThrough", kBig.size(), false},
                                           KillPointCase{"AfterTheCommit", kBig.size(), true}),
                         test::CaseName());

TEST_F(SafeFileClosedFolderTest, FailedWritePutsTheOldContentsBack) {
  for (const std::size_t size : {std::size_t{5000}, kBig.size()}) {
    const auto end = test::runChild([&] { return replaceOutcome(file(), std::string(size, 'x')); },
                                    {.unprivileged = true, .fileSizeLimit = 4096});
    EXPECT_EQ(end.exitCode, kWriteError) << size;
    EXPECT_EQ(readFile(file()), "old") << size;
    EXPECT_EQ(m_dir.listing(), "a.js");
    EXPECT_EQ(recoveryListing(), "") << size;
  }
}

TEST_F(SafeFileClosedFolderTest, UncommittedWriterPutsTheOldContentsBack) {
  const auto end = test::runChild(
      [&] {
        SafeFileWriter writer(file());
        writer.write(kBig);
        struct stat info {};
        // The first megabyte went out already, so the file was rewritten.
        return ::stat(file().c_str(), &info) == 0 && info.st_size > 3 ? 0 : 1;
      },
      {.unprivileged = true});
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(readFile(file()), "old");
  EXPECT_EQ(recoveryListing(), "");
}

// Without a copy of the old contents, a failed write would lose them.
TEST_F(SafeFileClosedFolderTest, FileThatCannotBeReadStaysUntouched) {
  ASSERT_EQ(::chmod(file().c_str(), 0222), 0);
  const auto end =
      test::runChild([&] { return replaceOutcome(file(), "new"); }, {.unprivileged = true});
  EXPECT_EQ(end.exitCode, kCreateError);
  ASSERT_EQ(::chmod(file().c_str(), 0666), 0);  // for its owner to read, who may not be root
  EXPECT_EQ(readFile(file()), "old");
}

struct SignalCase {
  std::string name;
  int signal;
  bool ignoredAtStart;
};

class SafeFileSignalTest : public ::testing::TestWithParam<SignalCase> {};

// Ended by a signal, a job takes its temporary file with it and ends as the signal would have,
// so whoever started it sees the signal. A signal ignored from the start (nohup, a background
// job) stays ignored, and the job finishes.
TEST_P(SafeFileSignalTest, JobEndsWithoutLeavingItsTemporaryFile) {
  TempDir dir;
  writeFile(dir.file("a.js"), "old");
  const auto end = test::runChild([&] {
    // SIGQUIT's core dump would only litter the folder the tests run in.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // As a program started normally, whatever the test runner was started with.
    ::signal(GetParam().signal, GetParam().ignoredAtStart ? SIG_IGN : SIG_DFL);
    removeTemporaryFilesOnSignals();
    SafeFileWriter writer(dir.file("a.js"));
    writer.write(kBig);
    if (dir.listing().find(".tintaro-") == std::string::npos) {
      return 40;
    }
    ::raise(GetParam().signal);
    writer.commit();
    return 0;
  });
  if (GetParam().ignoredAtStart) {
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_TRUE(readFile(dir.file("a.js")) == kBig);
  } else {
    EXPECT_EQ(end.signal, GetParam().signal);
    EXPECT_EQ(end.exitCode, -1);
    EXPECT_EQ(readFile(dir.file("a.js")), "old");
  }
  EXPECT_EQ(dir.listing(), "a.js");
}

INSTANTIATE_TEST_SUITE_P(Signals, SafeFileSignalTest,
                         ::testing::Values(SignalCase{"Interrupt", SIGINT, false},
                                           SignalCase{"Terminate", SIGTERM, false},
                                           SignalCase{"Hangup", SIGHUP, false},
                                           SignalCase{"Quit", SIGQUIT, false},
                                           SignalCase{"IgnoredInterrupt", SIGINT, true},
                                           SignalCase{"IgnoredTerminate", SIGTERM, true},
                                           SignalCase{"IgnoredHangup", SIGHUP, true},
                                           SignalCase{"IgnoredQuit", SIGQUIT, true}),
                         test::CaseName());

// The file a dangling link led to be created goes with the temporary file.
TEST(SafeFileTest, SignalRemovesTheFileCreatedThroughADanglingLink) {
  TempDir dir;
  ASSERT_EQ(::symlink("real.js", dir.file("link.js").c_str()), 0);
  const auto end = test::runChild([&] {
    ::signal(SIGTERM, SIG_DFL);
    removeTemporaryFilesOnSignals();
    SafeFileWriter writer(dir.file("link.js"));
    writer.write(kBig);
    if (dir.listing().find("real.js") == std::string::npos) {
      return 40;
    }
    ::raise(SIGTERM);
    return 0;
  });
  EXPECT_EQ(end.signal, SIGTERM);
  EXPECT_EQ(dir.listing(), "link.js");
}

// kill -9 leaves the temporary file behind; the next replacement of the same file takes it
// away, because no living writer holds its lock any more.
TEST(SafeFileTest, NextReplacementRemovesTheTemporaryFileOfAKilledWriter) {
  TempDir dir;
  writeFile(dir.file("a.js"), "old");
  const auto end = test::runChild([&] {
    SafeFileWriter writer(dir.file("a.js"));
    writer.write(kBig);
    ::raise(SIGKILL);
    return 0;
  });
  ASSERT_EQ(end.signal, SIGKILL);
  ASSERT_TRUE(hasTemporaryFile(dir));
  replaceFile(dir.file("a.js"), "new");
  EXPECT_EQ(readFile(dir.file("a.js")), "new");
  EXPECT_EQ(dir.listing(), "a.js");
}

// Another writer's temporary file beside the same target is its own while it lives, even in
// the same process, and is renamed into place when it commits.
TEST(SafeFileTest, LiveWriterIsNeverDisturbed) {
  TempDir dir;
  writeFile(dir.file("a.js"), "old");
  SafeFileWriter first(dir.file("a.js"));
  first.write("first");
  replaceFile(dir.file("a.js"), "second");
  EXPECT_EQ(readFile(dir.file("a.js")), "second");
  EXPECT_TRUE(hasTemporaryFile(dir));
  first.commit();
  EXPECT_EQ(readFile(dir.file("a.js")), "first");
  EXPECT_EQ(dir.listing(), "a.js");
}

// Files that only look like ours, or that someone else keeps locked, stay.
TEST(SafeFileTest, LeavesOtherFilesBesideTheTargetAlone) {
  TempDir dir;
  for (const char* name :
       {".tintaro-abc", ".tintaro-abcdefg", ".tintaro-ab.def", "tintaro-abcdef"}) {
    writeFile(dir.file(name), "fremd");
  }
  ASSERT_EQ(::mkdir(dir.file(".tintaro-Ordner").c_str(), 0700), 0);
  writeFile(dir.file(".tintaro-Locked"), "lebt");
  const int holder = ::open(dir.file(".tintaro-Locked").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  replaceFile(dir.file("a.js"), "new");
  ::close(holder);
  EXPECT_EQ(dir.listing(),
            ".tintaro-Locked .tintaro-Ordner .tintaro-ab.def .tintaro-abc .tintaro-abcdefg a.js "
            "tintaro-abcdef");
  EXPECT_EQ(readFile(dir.file(".tintaro-Locked")), "lebt");
}

// A name that is taken, here by a writer that still lives, is retried under the next name.
TEST(SafeFileTest, TemporaryNameThatExistsIsRetriedUnderAnother) {
  TempDir dir;
  writeFile(dir.file(".tintaro-AAAAAA"), "lebt");
  const int holder = ::open(dir.file(".tintaro-AAAAAA").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  const int folder = ::open(dir.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  int calls = 0;
  const auto names = [&calls] { return ++calls == 1 ? ".tintaro-AAAAAA" : ".tintaro-BBBBBB"; };
  UndoOnSignal undo;
  std::string name;
  const int fd = createTemporaryFile(folder, undo, name, names);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(name, ".tintaro-BBBBBB");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(readFile(dir.file(".tintaro-AAAAAA")), "lebt");
  EXPECT_EQ(dir.listing(), ".tintaro-AAAAAA .tintaro-BBBBBB");
  undo.disarm();
  ::close(fd);
  ::close(folder);
  ::close(holder);
}

TEST_F(SafeFileClosedFolderTest, SignalPutsTheOldContentsBack) {
  const auto end = test::runChild(
      [&] {
        ::signal(SIGTERM, SIG_DFL);
        removeTemporaryFilesOnSignals();
        SafeFileWriter writer(file());
        writer.write(kBig);
        if (readFile(file()) == "old") {
          return 40;
        }
        ::raise(SIGTERM);
        return 0;
      },
      {.unprivileged = true});
  EXPECT_EQ(end.signal, SIGTERM);
  EXPECT_EQ(readFile(file()), "old");
  EXPECT_EQ(m_dir.listing(), "a.js");
  EXPECT_EQ(recoveryListing(), "");
}

}  // namespace
}  // namespace tintaro
