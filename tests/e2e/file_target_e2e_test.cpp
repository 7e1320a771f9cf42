#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/process.h"
#include "support/run_tintaro.h"
#include "support/temp_dir.h"

namespace tintaro {
namespace {

// A line feed in the file name must not split the one line a failed job reports. The system's
// reason follows in German, whatever the locale.
TEST(FileTargetTest, ControlCharactersInTheNameAreShownEscaped) {
  test::TempDir dir;
  const auto result = test::runTintaro({"FF0000", "0000FF", "fehlt\n\x1B/a.js"},
                                       {.folder = dir.path(), .environment = {"LC_ALL=C"}});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.errors,
            "tintaro: Datei fehlt\\n\\x1B/a.js kann nicht erstellt werden. (Datei oder Verzeichnis "
            "nicht gefunden)\n");
  EXPECT_EQ(dir.listing(), "");
}

// A reader that quits ends the job as a write error would: one line, status 1, no SIGPIPE.
TEST(FileTargetTest, FifoWhoseReaderQuitsFailsTheJobClearly) {
  test::TempDir dir;
  const std::string fifo = dir.file("pipe.jpg");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread reader([&] {
    const int fd = ::open(fifo.c_str(), O_RDONLY);
    if (fd >= 0) {
      ::close(fd);
    }
  });
  const auto result = test::runTintaro({"FF0000", "0000FF", "pipe.jpg", "h", "3000", "3000"},
                                       {.folder = dir.path()});
  reader.join();
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.errors, "tintaro: Stream-Write-Fehler. (Datenübergabe unterbrochen)\n");
  EXPECT_EQ(dir.listing(), "pipe.jpg");
}

// A copy that an ended writer left is one line on standard error; the job goes on.
TEST(FileTargetTest, JobReportsALeftRecoveryCopyInOneLine) {
  test::TempDir dir;
  test::TempDir state;
  ASSERT_EQ(::mkdir(state.file("tintaro").c_str(), 0700), 0);
  const std::string copy = state.file("tintaro/AbCd12-%2Fhome%2Fu%2Fbild.jpg");
  test::writeFile(copy, "alt");
  const auto result =
      test::runTintaro({"FF0000", "0000FF", "a.js"},
                       {.folder = dir.path(), .environment = {"XDG_STATE_HOME=" + state.path()}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errors,
            "tintaro: Nach einem abgebrochenen Speichern liegt der alte Inhalt von "
            "/home/u/bild.jpg noch in " +
                copy + ".\n");
  EXPECT_EQ(dir.listing(), "a.js");
  EXPECT_EQ(test::readFile(copy), "alt");
}

// The script goes to whoever reads the FIFO, as with a shell redirection.
TEST(FileTargetTest, WritesTheScriptIntoAFifo) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("pipe.js").c_str(), 0600), 0);
  test::ProcessResult reader;
  // Should the FIFO be replaced after all, the reader is not left waiting for ever.
  std::thread reading([&] {
    reader = test::runProcess({"/usr/bin/timeout", "10", "/bin/cat", dir.file("pipe.js")});
  });
  const auto result =
      test::runTintaro({"FF0000", "0000FF", "pipe.js", "3"}, {.folder = dir.path()});
  reading.join();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(reader.output.substr(0, 40), "// 3-Farbwerte (Berechnet mit Tintaro)\r\n");
  struct stat info {};
  ASSERT_EQ(::lstat(dir.file("pipe.js").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(dir.listing(), "pipe.js");
}

}  // namespace
}  // namespace tintaro
