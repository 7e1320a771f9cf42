// The window tests share one application object, made before any test runs, on the
// toolkit's offscreen platform, which measures fonts as the X11 one does.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// The toolkit and fontconfig keep caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libQt6\nleak:libglib\nleak:libdbus\n";
}

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
