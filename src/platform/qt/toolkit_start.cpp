#include "platform/qt/toolkit_start.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

#include "platform/base/display_choice.h"

namespace tintaro::qt {
namespace {

// The guard that is collecting; the toolkit's message handler is a plain function.
ToolkitStartGuard* g_collecting = nullptr;

std::string firstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

// The platform the toolkit will start: the one the user named, else the one the display
// variables choose; empty for the toolkit's default, X.
std::string platformToStart() {
  const DisplayVariables variables = currentDisplayVariables();
  return variables.platform.empty() ? chooseDisplay(variables).platform : variables.platform;
}

// An X server that is not told -noreset, as xvfb-run starts Xvfb, resets itself whenever its
// last client leaves, and drops the connections that are being set up at that moment: a start
// that connects just as another program leaves the server fails with "could not connect to
// display" while the server is up (about 3 starts in 100 with one other program connecting and
// leaving beside it). A connection of our own, held while the toolkit connects, keeps the
// server from resetting under the toolkit's; the reset that dropped it is over by the time a
// second one is answered, so it is tried once more. When both fail, the toolkit finds out and
// reports it as before.
class XServerHold {
 public:
  XServerHold() {
    const std::string platform = platformToStart();
    if (!platform.empty() && !platform.starts_with("xcb")) {
      return;
    }
    for (int attempt = 0; attempt < 2 && m_connection == nullptr; ++attempt) {
      xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
      if (xcb_connection_has_error(connection) == 0) {
        m_connection = connection;
      } else {
        xcb_disconnect(connection);
      }
    }
  }
  XServerHold(const XServerHold&) = delete;
  XServerHold& operator=(const XServerHold&) = delete;
  ~XServerHold() {
    if (m_connection != nullptr) {
      xcb_disconnect(m_connection);
    }
  }

 private:
  xcb_connection_t* m_connection = nullptr;
};

}  // namespace

std::string toolkitFailureReason(const std::string& platform, const std::string& display,
                                 const std::vector<ToolkitMessage>& said,
                                 const std::string& lastWord) {
  bool displayFailed = false;
  std::string details;
  for (const ToolkitMessage& message : said) {
    if (message.type == QtDebugMsg || message.type == QtInfoMsg) {
      continue;
    }
    displayFailed = displayFailed || message.category == "qt.qpa.xcb";
    details += (details.empty() ? "" : "; ") + firstLine(message.text);
  }
  if (details.empty()) {
    details = firstLine(lastWord);
  }
  const bool usesX = platform.empty() || platform.starts_with("xcb");
  const std::string headline = usesX && displayFailed
                                   ? "Die X-Anzeige " + display + " kann nicht geöffnet werden"
                                   : "Das Fenstersystem „" +
                                         (platform.empty() ? std::string("xcb") : platform) +
                                         "“ kann nicht gestartet werden";
  return details.empty() ? headline : headline + " (Qt: " + details + ")";
}

ToolkitStartGuard::ToolkitStartGuard(ToolkitFailure failed) : m_failed(std::move(failed)) {
  g_collecting = this;
  m_previous = qInstallMessageHandler(&ToolkitStartGuard::handle);
}

ToolkitStartGuard::~ToolkitStartGuard() {
  qInstallMessageHandler(m_previous);
  g_collecting = nullptr;
  for (const ToolkitMessage& message : m_said) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
    const QString text = QString::fromStdString(message.text);
    if (m_previous != nullptr) {
      m_previous(message.type, context, text);
    } else {
      qt_message_output(message.type, context, text);
    }
  }
}

void ToolkitStartGuard::handle(QtMsgType type, const QMessageLogContext& context,
                               const QString& text) {
  ToolkitStartGuard* guard = g_collecting;
  if (guard == nullptr) {
    return;
  }
  if (type != QtFatalMsg) {
    const std::lock_guard lock(guard->m_mutex);
    guard->m_said.push_back(
        {type, context.category != nullptr ? context.category : "", text.toStdString()});
    return;
  }
  // The toolkit aborts after this message; the program ends in order instead.
  std::vector<ToolkitMessage> said;
  {
    const std::lock_guard lock(guard->m_mutex);
    said = guard->m_said;
  }
  const DisplayVariables variables = currentDisplayVariables();
  const std::string platform = platformToStart();
  const std::string reason =
      toolkitFailureReason(platform, variables.display, said, text.toStdString());
  if (guard->m_failed) {
    guard->m_failed(reason);
  } else {
    std::fprintf(stderr, "%s\n", reason.c_str());
  }
  std::fflush(nullptr);
  std::_Exit(2);
}

std::unique_ptr<QApplication> startToolkit(int& argc, char** argv, ToolkitFailure failed) {
  const ToolkitStartGuard guard(std::move(failed));
  // Let go only once the toolkit's own connection stands.
  const XServerHold hold;
  return std::make_unique<QApplication>(argc, argv);
}

}  // namespace tintaro::qt
