/*
 * Tests the program's start-up when a window system is available through a loader. A loader either
 * throws WindowModuleError, meaning no window can be made, or returns a RecordingWindowSystem,
 * whose events list records in order the views, the window being shown, message boxes, reports,
 * the event loop and help calls. start puts the program name in front of the arguments and calls
 * runTintaro with the given settings file. The tests compare the recorded events with what reached
 * the ScriptedMessages passed to start.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/controls/form.h"
#include "platform/system/recovery_copy.h"
#include "platform/system/window_module.h"
#include "support/files.h"
#include "support/scoped_environment.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "ui/batch_jobs.h"

namespace tintaro::test {
namespace {

// A window system that records, in order, what the start-up asks of it, without a window.
class RecordingWindowSystem : public WindowSystem,
                              public HelpViewer,
                              public DialogService,
                              public Clipboard {
 public:
  // Messages write into the same events list as the window steps, so each report or box shows up
  // in order relative to "views", "window shown" and "event loop".
  MessageService& messages() override { return m_messages; }
  Clipboard& clipboard() override { return *this; }
  void setText(std::string_view) override {}
  bool runStopListDialog(Form&, StopListDialog&) override { return false; }
  DialogService& dialogs() override { return *this; }
  HelpViewer& helpViewer() override { return *this; }
  void createViews(Form& form) override {
    events.push_back("views");
    // "window shown" is recorded only when the start-up actually shows the form, so a test can
    // tell whether a report came before or after the window was on screen.
    form.setOnShow([this] { events.push_back("window shown"); });
  }
  void runEventLoop() override { events.push_back("event loop"); }
  void quitEventLoop() override { events.push_back("quit"); }
  bool help(Form*, const std::string& file, HelpCommand command, std::string_view) override {
    // The command is recorded as its integer value, giving entries such as "help Tintaro.hlp 2";
    // returning false reports that no help was shown.
    events.push_back("help " + file + " " + std::to_string(static_cast<int>(command)));
    return false;
  }
  bool runSaveDialog(Form&, SaveDialog&, bool) override { return false; }
  std::optional<TColor> runColorDialog(Form&, TColor) override { return std::nullopt; }

  std::vector<std::string> events;

 private:
  class Messages : public ScriptedMessages {
   public:
    explicit Messages(std::vector<std::string>& events) : m_events(events) {}
    void showErrorReport(std::string_view caption, std::string_view text) override {
      m_events.push_back("report " + std::string(caption) + ": " + std::string(text));
    }
    void showErrorBox(std::string_view text) override {
      // Only text exactly equal to kUsageMessage is recorded as "usage box"; any other text
      // becomes "error box", so the tests do not depend on its wording.
      m_events.push_back(text == kUsageMessage ? "usage box" : "error box");
    }

   private:
    std::vector<std::string>& m_events;
  };
  // events is declared above m_messages, so it is constructed before Messages keeps a reference to
  // it.
  Messages m_messages{events};
};

// The default settings path cannot exist, so no settings are loaded unless a test passes its own
// file.
int start(std::vector<std::string> arguments, ScriptedMessages& messages,
          const WindowLoader& loader, const std::string& settingsFile = "/nonexistent/T.reg") {
  arguments.insert(arguments.begin(), "tintaro");
  return runTintaro(CommandLine(std::move(arguments)), messages, settingsFile, loader);
}

TEST(StartupWithWindowTest, AJobNeverLoadsTheWindow) {
  TempDir dir;
  ScriptedMessages messages;
  bool asked = false;
  const WindowLoader loader = [&]() -> WindowSystem& {
    asked = true;
    // The loader sets asked before throwing, so a job that reached the loader would fail the test
    // even if the exception were caught.
    throw WindowModuleError("kein Fenster");
  };
  EXPECT_EQ(start({"FF0000", "0000FF", dir.file("a.js")}, messages, loader), kExitSuccess);
  EXPECT_FALSE(asked);
  // The listing shows that the job wrote only its target file into the folder.
  EXPECT_EQ(dir.listing(), "a.js");
}

// That the arguments are invalid only where some were given.
TEST(StartupWithWindowTest, NoWindowSaysWhyThenHowTheProgramIsUsed) {
  const std::string verdict = "Die angegebenen Parameter sind ungültig!\r\r";
  // With no arguments the box shows the usage without the verdict line; with an argument that
  // forms no job it shows the whole message, verdict included.
  for (const auto& arguments : {std::vector<std::string>{}, std::vector<std::string>{"x"}}) {
    SCOPED_TRACE(arguments.empty() ? "no arguments" : arguments[0]);
    ScriptedMessages messages;
    const WindowLoader loader = []() -> WindowSystem& {
      throw WindowModuleError("Keine Anzeige für das Fenster");
    };
    EXPECT_EQ(start(arguments, messages, loader), kExitUsage);
    ASSERT_EQ(messages.reports.size(), 1u);
    // The loader's error text is reported once, before the usage box.
    EXPECT_EQ(messages.reports[0].text, "Keine Anzeige für das Fenster");
    const std::string usage(kUsageMessage);
    ASSERT_TRUE(usage.starts_with(verdict));
    EXPECT_EQ(messages.errorBoxes,
              std::vector<std::string>{arguments.empty() ? usage.substr(verdict.size()) : usage});
  }
}

TEST(StartupWithWindowTest, RunsTheWindowInOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* settings;
    std::vector<std::string> expected;
  };
  const std::string title = "Tintaro - Farbverlaufsrechner";
  // In every case the help call with command 2 comes after the event loop has returned.
  const Case cases[] = {
      {"no arguments", {}, nullptr, {"views", "window shown", "event loop", "help Tintaro.hlp 2"}},
      {"arguments that form no job: the usage comes first",
       {"x"},
       nullptr,
       {"views", "usage box", "window shown", "event loop", "help Tintaro.hlp 2"}},
      {"a settings load error is reported once the window is on screen",
       {},
       "Windows Registry Editor Version 5.00\r\n\r\n"
       "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\JavaScript]\r\n"
       "\"Interval\"=\"abc\"\r\n",
       {"views", "window shown", "report " + title + ": 'abc' ist kein gültiger Integerwert.",
        "event loop", "help Tintaro.hlp 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string settings = dir.file("Tintaro.reg");
    // Without its own settings text, a case has no settings file in its folder at all.
    if (c.settings != nullptr) {
      writeFile(settings, c.settings);
    }
    ScriptedMessages programMessages;
    RecordingWindowSystem windows;
    const WindowLoader loader = [&]() -> WindowSystem& { return windows; };
    EXPECT_EQ(start(c.arguments, programMessages, loader, settings), kExitSuccess);
    EXPECT_EQ(windows.events, c.expected);
    // Nothing went to standard error's stand-in once the window system was there.
    EXPECT_TRUE(programMessages.reports.empty());
    EXPECT_TRUE(programMessages.errorBoxes.empty());
  }
}

// A copy of old contents that an ended writer left comes as an error report on the window,
// before a settings load error.
TEST(StartupWithWindowTest, LeftRecoveryCopyIsReportedOnceTheWindowIsOnScreen) {
  TempDir dir;
  TempDir state;
  const ScopedEnvironment stateHome("XDG_STATE_HOME", state.path());
  const std::string picture = dir.file("bild.jpg");
  // The recovery copy is placed in the tintaro folder under XDG_STATE_HOME, named by
  // recoveryCopyName from a key and the picture's path.
  const std::string copy = state.file("tintaro/" + recoveryCopyName("AbCd12", picture));
  ASSERT_EQ(::mkdir(state.file("tintaro").c_str(), 0700), 0);
  writeFile(copy, "alt");
  const std::string settings = dir.file("Tintaro.reg");
  writeFile(settings,
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\JavaScript]\r\n"
            "\"Interval\"=\"abc\"\r\n");
  ScriptedMessages programMessages;
  RecordingWindowSystem windows;
  const WindowLoader loader = [&]() -> WindowSystem& { return windows; };
  EXPECT_EQ(start({}, programMessages, loader, settings), kExitSuccess);
  const std::string title = "Tintaro - Farbverlaufsrechner";
  const std::vector<std::string> expected = {
      "views",
      "window shown",
      "report " + title + ": Nach einem abgebrochenen Speichern liegt der alte Inhalt von " +
          picture + " noch in " + copy + ".",
      "report " + title + ": 'abc' ist kein gültiger Integerwert.",
      "event loop",
      "help Tintaro.hlp 2"};
  // The report about the recovery copy must come before the report about the settings error, and
  // both must come after "window shown".
  EXPECT_EQ(windows.events, expected);
  EXPECT_TRUE(programMessages.reports.empty());
}

}  // namespace
}  // namespace tintaro::test
