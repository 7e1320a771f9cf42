#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/information.h"
#include "app/startup.h"
#include "platform/system/registry/registry.h"
#include "platform/system/stderr_messages.h"
#include "platform/system/temp_file_cleanup.h"
#include "platform/system/window_module.h"

int main(int argc, char** argv) {
  // A file-size limit must surface as a write error that leaves the old file in place, not
  // end the process half-way through a file.
  std::signal(SIGXFSZ, SIG_IGN);
  tintaro::removeTemporaryFilesOnSignals();
  const tintaro::CommandLine commandLine(argc, argv);
  if (const auto text = tintaro::informationText(commandLine)) {
    std::fputs(text->c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  tintaro::StderrMessages messages("tintaro");
  const std::string settingsFile = tintaro::settingsFilePath(
      std::getenv("TINTARO_SETTINGS"), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  // Loaded only when the start shows the window; it outlives the form, whose views it holds.
  std::unique_ptr<tintaro::WindowModule> windowModule;
  const auto loadWindow = [&windowModule, &messages, &commandLine]() -> tintaro::WindowSystem& {
    // Nothing is open or half-written while the toolkit starts: ending there loses nothing.
    const auto toolkitFailed = [&messages, &commandLine](const std::string& reason) {
      tintaro::reportNoWindow(messages, reason, commandLine);
      std::fflush(nullptr);
      std::_Exit(tintaro::kExitUsage);
    };
    windowModule = tintaro::loadWindowModule(tintaro::windowModuleFolders(), toolkitFailed);
    return windowModule->windowSystem();
  };
  return tintaro::runTintaro(commandLine, messages, settingsFile, loadWindow);
}
