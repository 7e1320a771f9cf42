#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "support/case_name.h"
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

// A picture type the command line writes; bitmaps come only from the window.
struct PictureFormat {
  const char* name;
  const char* extension;  // what in the file name asks for this type
  // Orientation and size of a picture that comes to more than `fileSizeLimit` bytes. The rows of
  // a vertical gradient repeat, and PNG packs them far tighter than JPEG.
  std::vector<std::string> large;
  long fileSizeLimit;
};

const PictureFormat kPictureFormats[] = {
    {"Jpeg", ".jpg", {"v", "3000", "3000"}, 64 * 1024},
    {"Png", ".png", {"v", "9999", "9999"}, 16 * 1024},
};

// Each case runs in a folder that holds the file "datei", the folder "ordner" and the old
// picture "alt", the last two with the format's extension.
struct TargetFault {
  const char* name;
  const char* target;  // without the extension
  bool large;          // the format's large picture under its file-size limit, else a small one
  const char* report;  // on standard error after "tintaro: "; "@" stands for the target
};

const TargetFault kTargetFaults[] = {
    {"MissingFolder", "fehlt/a", false,
     "Datei @ kann nicht erstellt werden. (Datei oder Verzeichnis nicht gefunden)"},
    {"FolderAsTarget", "ordner", false,
     "Datei @ kann nicht erstellt werden. (Ist ein Verzeichnis)"},
    {"ThroughARegularFile", "datei/a", false,
     "Datei @ kann nicht erstellt werden. (Ist kein Verzeichnis)"},
    // As a full disk would, the limit stops the write part-way through.
    {"FileSizeLimit", "alt", true, "Stream-Write-Fehler. (Die Datei ist zu groß)"},
};

struct PictureFaultCase {
  std::string name;
  PictureFormat format;
  TargetFault fault;
};

std::vector<PictureFaultCase> everyFaultForEveryFormat() {
  std::vector<PictureFaultCase> cases;
  for (const PictureFormat& format : kPictureFormats) {
    for (const TargetFault& fault : kTargetFaults) {
      cases.push_back({std::string(format.name) + "_" + fault.name, format, fault});
    }
  }
  return cases;
}

class PictureJobFaultTest : public ::testing::TestWithParam<PictureFaultCase> {};

// Without a display: a job must never need the window.
TEST_P(PictureJobFaultTest, ExitsOneWithOneLineAndLeavesTheFolderAsItWas) {
  const PictureFormat& format = GetParam().format;
  const TargetFault& fault = GetParam().fault;
  const std::string extension = format.extension;
  test::TempDir dir;
  test::writeFile(dir.file("datei"), "x");
  ASSERT_EQ(::mkdir(dir.file("ordner" + extension).c_str(), 0755), 0);
  test::writeFile(dir.file("alt" + extension), "old");
  const std::string target = fault.target + extension;
  std::vector<std::string> arguments = {"FF0000", "0000FF", target};
  if (fault.large) {
    arguments.insert(arguments.end(), format.large.begin(), format.large.end());
  } else {
    arguments.emplace_back("h");
  }
  const auto result =
      test::runTintaro(arguments, {.folder = dir.path(),
                                   .withoutDisplay = true,
                                   .fileSizeLimit = fault.large ? format.fileSizeLimit : -1});
  std::string report = fault.report;
  if (const auto at = report.find('@'); at != std::string::npos) {
    report.replace(at, 1, target);
  }
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.errors, "tintaro: " + report + "\n");
  EXPECT_EQ(dir.listing(), "alt" + extension + " datei ordner" + extension);
  EXPECT_EQ(test::readFile(dir.file("alt" + extension)), "old");
  EXPECT_EQ(test::readFile(dir.file("datei")), "x");
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureJobFaultTest,
                         ::testing::ValuesIn(everyFaultForEveryFormat()), test::CaseName());

}  // namespace
}  // namespace tintaro
