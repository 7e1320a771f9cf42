// The window tests share one application object, made before any test runs, on the
// toolkit's offscreen platform, which measures fonts as the X11 one does. The few tests of
// what only an X server has (the selection the middle button pastes) exist only in a run on
// one, with TINTARO_TEST_PLATFORM=xcb. The cases run as every test program's do
// (support/test_run.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/test_run.h"

// The toolkit and fontconfig keep caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libQt6\nleak:libglib\nleak:libdbus\n";
}

int main(int argc, char** argv) {
  const char* platform = std::getenv("TINTARO_TEST_PLATFORM");
  ::setenv("QT_QPA_PLATFORM", platform != nullptr ? platform : "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return tintaro::test::runAllTests();
}
