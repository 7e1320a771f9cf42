#pragma once

#include <QApplication>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tintaro::qt {

// Told why the toolkit could not start; expected not to return.
using ToolkitFailure = std::function<void(const std::string& reason)>;

// A message the toolkit sent while it started.
struct ToolkitMessage {
  QtMsgType type = QtDebugMsg;
  std::string category;
  std::string text;
};

// Why the toolkit could not start, for the user: the platform asked for (`QT_QPA_PLATFORM` or
// the one the display variables chose, empty for the default X), the display (`DISPLAY`), what
// the toolkit said on its way and its last word.
std::string toolkitFailureReason(const std::string& platform, const std::string& display,
                                 const std::vector<ToolkitMessage>& said,
                                 const std::string& lastWord);

// While it lives, holds back what the toolkit says. A fatal message, which the toolkit sends
// when it cannot start (no display, no platform plugin) and would then abort, goes to `failed`
// with the reason instead; the process ends there with exit status 2 if `failed` returns or
// is empty. When the guard goes, what was held back is passed on to the handler before it.
class ToolkitStartGuard {
 public:
  explicit ToolkitStartGuard(ToolkitFailure failed);
  ~ToolkitStartGuard();
  ToolkitStartGuard(const ToolkitStartGuard&) = delete;
  ToolkitStartGuard& operator=(const ToolkitStartGuard&) = delete;

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

  ToolkitFailure m_failed;
  QtMessageHandler m_previous = nullptr;
  std::mutex m_mutex;
  std::vector<ToolkitMessage> m_said;
};

// Makes the application object under a ToolkitStartGuard.
std::unique_ptr<QApplication> startToolkit(int& argc, char** argv, ToolkitFailure failed);

}  // namespace tintaro::qt
