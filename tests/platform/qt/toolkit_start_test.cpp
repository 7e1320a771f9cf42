/*
 * Tests two parts of the toolkit start. toolkitFailureReason builds one German reason from the
 * platform name, the display name, the toolkit's captured messages and its last fatal text.
 * ToolkitStartGuard holds back toolkit messages while it lives. The first test walks a table of
 * cases, each under SCOPED_TRACE. The second installs its own message handler, which records into
 * a global vector, so it can see when the guard releases what it held.
 */
#include "platform/qt/toolkit_start.h"

#include <gtest/gtest.h>

#include <QtGlobal>
#include <string>
#include <vector>

namespace tintaro::qt {
namespace {

// The expected texts show the rule. A message that the X connection failed names the display
// passed in (":9"); otherwise the window system is named. The Qt part joins every non-debug
// message with "; ". With no messages it takes only the first line of the last word, and it is
// dropped when there is nothing at all.
TEST(ToolkitFailureReasonTest, NamesTheDisplayOrThePlatformAndKeepsTheToolkitsWords) {
  struct Case {
    const char* name;
    std::string platform;
    std::vector<ToolkitMessage> said;
    std::string lastWord;
    std::string expected;
  };
  const ToolkitMessage noServer{QtWarningMsg, "qt.qpa.xcb", "could not connect to display :9"};
  const ToolkitMessage noPlugin{QtWarningMsg, "qt.qpa.plugin",
                                "Could not load the Qt platform plugin \"xcb\" in \"\" even "
                                "though it was found."};
  const std::string abortText =
      "This application failed to start because no Qt platform plugin could be "
      "initialized.\nAvailable platform plugins are: offscreen.";
  const Case cases[] = {
      {"X display that does not open, default platform",
       "",
       {noServer},
       abortText,
       "Die X-Anzeige :9 kann nicht geöffnet werden (Qt: could not connect to display :9)"},
      {"X display that does not open, X named",
       "xcb",
       {noServer},
       abortText,
       "Die X-Anzeige :9 kann nicht geöffnet werden (Qt: could not connect to display :9)"},
      {"X plugin that does not load",
       "",
       {noPlugin},
       abortText,
       "Das Fenstersystem „xcb“ kann nicht gestartet werden (Qt: Could not load the Qt "
       "platform plugin \"xcb\" in \"\" even though it was found.)"},
      {"several messages, debug output left out",
       "xcb",
       {{QtDebugMsg, "qt.qpa.xcb", "probing"}, noServer, noPlugin},
       abortText,
       "Die X-Anzeige :9 kann nicht geöffnet werden (Qt: could not connect to display :9; "
       "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.)"},
      {"only the last word, first line of it",
       "wayland",
       {},
       abortText,
       "Das Fenstersystem „wayland“ kann nicht gestartet werden (Qt: This application failed to "
       "start because no Qt platform plugin could be initialized.)"},
      {"nothing said at all",
       "eglfs",
       {},
       "",
       "Das Fenstersystem „eglfs“ kann nicht gestartet werden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case passes ":9" as the display, so only the X connection cases show it in their
    // reason.
    EXPECT_EQ(toolkitFailureReason(c.platform, ":9", c.said, c.lastWord), c.expected);
  }
}

// receive dereferences this pointer without a check, so it must point at a live vector for as long
// as receive is installed.
std::vector<std::string>* g_received = nullptr;

void receive(QtMsgType, const QMessageLogContext& context, const QString& text) {
  // A message without a category gets an empty one; plain qWarning and qInfo calls arrive with the
  // category "default", as the expectation below shows.
  g_received->push_back(std::string(context.category != nullptr ? context.category : "") + ": " +
                        text.toStdString());
}

TEST(ToolkitStartGuardTest, HoldsBackWhatTheToolkitSaysUntilTheStartIsDone) {
  std::vector<std::string> received;
  g_received = &received;
  // receive is installed before the guard is built, and the old handler is kept to be put back, so
  // both what the guard holds and what it later releases end up in received.
  const QtMessageHandler before = qInstallMessageHandler(&receive);
  {
    // The callback is only for a fatal message; none is sent here, so any call fails the test.
    const ToolkitStartGuard guard([](const std::string&) { FAIL() << "no fatal message came"; });
    qWarning("first");
    qInfo("second");
    // While the guard lives, nothing reaches receive.
    EXPECT_TRUE(received.empty());
  }
  qWarning("after");
  qInstallMessageHandler(before);
  g_received = nullptr;
  // When the guard goes out of scope, the held messages are passed on in the order they were sent,
  // and before the message sent after it.
  EXPECT_EQ(received,
            (std::vector<std::string>{"default: first", "default: second", "default: after"}));
}

}  // namespace
}  // namespace tintaro::qt
