#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "support/process.h"
#include "support/temp_dir.h"

namespace tintaro {
namespace {

test::ProcessResult tintaro(std::vector<std::string> arguments, test::ProcessOptions options = {}) {
  arguments.insert(arguments.begin(), test::tintaroProgram());
  return test::runProcess(arguments, options);
}

// A line feed in the file name must not split the one line a failed job reports.
TEST(FileTargetTest, ControlCharactersInTheNameAreShownEscaped) {
  test::TempDir dir;
  const auto result =
      tintaro({"FF0000", "0000FF", "fehlt\n\x1B/a.js"}, {.workingDirectory = dir.path()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.errors, "tintaro: Datei fehlt\\n\\x1B/a.js kann nicht erstellt werden.\n");
  EXPECT_EQ(dir.listing(), "");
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
      tintaro({"FF0000", "0000FF", "pipe.js", "3"}, {.workingDirectory = dir.path()});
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
