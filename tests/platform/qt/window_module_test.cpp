/*
 * Tests the parts of the start that run without the toolkit in the program itself. displayProblem
 * reads DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM; loadWindowModule finds and loads
 * libtintaro-qt.so from a list of folders; ldd checks that the executable links no Qt library;
 * formsJob tells batch command lines apart; and the toolkit is kept from writing QtProject.conf.
 * Environment changes go through EnvironmentOverride, so each case sees only the values it names
 * and the process gets its old ones back. The settings check starts this same test binary again as
 * a child with its own XDG_CONFIG_HOME, where an extra case, registered only there, opens the
 * dialogs.
 */
#include "platform/system/window_module.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/qt/qt_window_system.h"
#include "support/files.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "support/test_run.h"
#include "ui/batch_jobs.h"

namespace tintaro::test {
namespace {

// Sets or removes environment variables for one test and puts them back afterwards.
class EnvironmentOverride {
 public:
  // Each call saves the value as it stood just before that call, even one set by an earlier call
  // on the same object.
  void set(const char* name, std::optional<std::string> value) {
    const char* old = std::getenv(name);
    // Only the name pointer is kept, so the name must stay valid until the destructor runs; the
    // literals used here do.
    m_saved.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvironmentOverride() {
    // Restoring in reverse order undoes repeated sets of one name, so the oldest saved value, the
    // one from before the test, is the one left at the end.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first, it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first);
      }
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST(DisplayProblemTest, NamesWhatIsMissingOrCannotBeOpened) {
  struct Case {
    const char* name;
    std::optional<std::string> display;
    std::optional<std::string> wayland;
    std::optional<std::string> platform;
    std::string expected;
  };
  // An empty expectation means no problem is found, and opening the display is left to the
  // toolkit.
  const Case cases[] = {
      {"nothing set", std::nullopt, std::nullopt, std::nullopt,
       "Keine Anzeige für das Fenster: weder DISPLAY noch WAYLAND_DISPLAY noch QT_QPA_PLATFORM "
       "ist gesetzt"},
      {"offscreen platform", std::nullopt, std::nullopt, "offscreen", ""},
      // Opening it is the toolkit's part, where a failure ends the start in order.
      {"a named X display, reachable or not", ":4711", std::nullopt, std::nullopt, ""},
      {"X platform without DISPLAY", std::nullopt, "wayland-0", "xcb",
       "Keine X-Anzeige für das Fenster: DISPLAY ist nicht gesetzt"},
      // The window goes to the Wayland compositor.
      {"only a Wayland display, default platform", std::nullopt, "wayland-0", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh override each round sets all three variables, with nullopt unsetting them, so
    // neither the outer environment nor the previous case leaks in.
    EnvironmentOverride environment;
    environment.set("DISPLAY", c.display);
    environment.set("WAYLAND_DISPLAY", c.wayland);
    environment.set("QT_QPA_PLATFORM", c.platform);
    EXPECT_EQ(displayProblem(), c.expected);
  }
}

// Returns the WindowModuleError text, or an empty string when loading succeeds; the loaded module
// is dropped at once, and other exceptions pass through.
std::string loadError(const std::vector<std::string>& folders) {
  try {
    loadWindowModule(folders);
  } catch (const WindowModuleError& error) {
    return error.what();
  }
  return "";
}

TEST(WindowModuleTest, MissingOrBrokenModuleIsNamed) {
  TempDir dir;
  EXPECT_EQ(
      loadError({dir.path()}),
      "Das Fenstermodul libtintaro-qt.so wurde nicht gefunden (gesucht in: " + dir.path() + ")");
  // A file that exists but is not a shared object turns "not found" into "cannot be loaded"; only
  // the start of the text is compared, because the loader's own reason follows it.
  writeFile(dir.file("libtintaro-qt.so"), "kein ELF");
  EXPECT_EQ(loadError({dir.path()})
                .rfind("Das Fenstermodul " + dir.file("libtintaro-qt.so") +
                           " kann nicht geladen werden: ",
                       0),
            0u);
}

TEST(WindowModuleTest, LoadsTheBuiltModuleAndItsWindowSystem) {
  // The first folder does not exist, so a loaded module shows that the search goes on to the next
  // folder.
  auto module = loadWindowModule({"/nonexistent", TINTARO_MODULE_DIR});
  ASSERT_NE(module, nullptr);
  // The module's own boxes work in this process's application object.
  bool boxShown = false;
  // The zero-delay timer fires inside the modal loop of showErrorBox; closing the box lets that
  // call return, and boxShown records that a modal box was up.
  QTimer::singleShot(0, [&boxShown] {
    QWidget* box = QApplication::activeModalWidget();
    boxShown = box != nullptr;
    if (box != nullptr) {
      box->close();
    }
  });
  module->windowSystem().messages().showErrorBox("Probe");
  EXPECT_TRUE(boxShown);
}

TEST(WindowModuleTest, TheProgramItselfLinksNoToolkit) {
  // ldd lists the shared libraries the executable needs; no libQt entry means the toolkit comes in
  // only through the module.
  const ProcessResult ldd = runProcess({"/usr/bin/ldd", TINTARO_EXECUTABLE});
  ASSERT_EQ(ldd.exitCode, 0) << ldd.errors;
  EXPECT_EQ(ldd.output.find("libQt"), std::string::npos) << ldd.output;
}

TEST(FormsJobTest, RecognisesTheJobsOnly) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    bool expected;
  };
  // A job needs two six-digit codes and a file name: a .js name on its own, or a .jpg or .png name
  // followed by an orientation letter. The extension is matched regardless of case.
  const Case cases[] = {
      {"no arguments", {}, false},
      {"image job", {"FF0000", "0000FF", "a.JPG", "v"}, true},
      {"script job", {"FF0000", "0000FF", "a.js"}, true},
      {"picture without orientation is a script name", {"FF0000", "0000FF", "a.jpg"}, false},
      {"short colour code", {"FF000", "0000FF", "a.js"}, false},
      {"unknown file type", {"FF0000", "0000FF", "a.txt"}, false},
      {"png job", {"FF0000", "0000FF", "a.Png", "h"}, true},
      {"png without orientation", {"FF0000", "0000FF", "a.png"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = c.arguments;
    // CommandLine takes the program name first, as argv does.
    arguments.insert(arguments.begin(), "tintaro");
    EXPECT_EQ(formsJob(CommandLine(arguments)), c.expected);
  }
}

// Run in a child process with its own configuration folder: opens both kinds of the toolkit's
// dialogs and ends, when the toolkit writes what it keeps. The case exists only in the child
// that ToolkitSettingsTest starts, with TINTARO_TOOLKIT_SETTINGS_CHILD.
class OpenBothDialogs : public ::testing::Test {
  void TestBody() override;
};

// The case is registered only when the variable is set, so a normal run never opens these dialogs;
// the variable's value selects the mode.
[[maybe_unused]] const bool kOpenBothDialogsRegistered =
    registerCaseIf<::testing::Test, OpenBothDialogs>(
        std::getenv("TINTARO_TOOLKIT_SETTINGS_CHILD") != nullptr, "ToolkitSettingsChild",
        "OpenBothDialogs", __FILE__, __LINE__);

void OpenBothDialogs::TestBody() {
  // The value cannot be null here, because the case exists only when the variable is set.
  const std::string mode = std::getenv("TINTARO_TOOLKIT_SETTINGS_CHILD");
  if (mode == "redirected") {
    // The redirect is applied only in this mode, and before any dialog runs.
    qt::keepToolkitSettingsAway();
  }
  {
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    // The zero timer fires inside the loop that exec runs and closes the dialog, so the child
    // never waits for input.
    QTimer::singleShot(0, &files, &QFileDialog::reject);
    files.exec();
  }
  QColorDialog colors;
  colors.setOption(QColorDialog::DontUseNativeDialog);
  // The custom colour is changed and the dialog accepted, so the toolkit has something of its own
  // to store.
  QColorDialog::setCustomColor(0, QColor(1, 2, 3));
  QTimer::singleShot(0, &colors, &QColorDialog::accept);
  colors.exec();
}

TEST(ToolkitSettingsTest, DialogsWriteNoQtProjectConf) {
  for (const char* mode : {"bare", "redirected"}) {
    SCOPED_TRACE(mode);
    TempDir config;
    // The child is this same executable, found through /proc/self/exe and started through env so
    // the three variables apply only to it. The filter runs only the child's case, and the
    // offscreen platform needs no display.
    const ProcessResult child = runProcess(
        {"/usr/bin/env", "XDG_CONFIG_HOME=" + config.path(),
         std::string("TINTARO_TOOLKIT_SETTINGS_CHILD=") + mode, "QT_QPA_PLATFORM=offscreen",
         std::filesystem::read_symlink("/proc/self/exe").string(),
         "--gtest_filter=ToolkitSettingsChild.*"});
    ASSERT_EQ(child.exitCode, 0) << child.output << child.errors;
    struct stat info {};
    // stat is used only to test whether the file exists in the child's configuration folder.
    const bool written = ::stat(config.file("QtProject.conf").c_str(), &info) == 0;
    // Without the redirect the toolkit does write it: the check can see a write.
    EXPECT_EQ(written, std::string(mode) == "bare") << config.listing();
  }
}

}  // namespace
}  // namespace tintaro::test
