#include <csignal>
#include <cstdlib>

#include "app/startup.h"
#include "platform/registry.h"
#include "platform/safe_file.h"
#include "platform/stderr_messages.h"

int main(int argc, char** argv) {
  // A file-size limit must surface as a write error that leaves the old file in place, not
  // end the process half-way through a file.
  std::signal(SIGXFSZ, SIG_IGN);
  tintaro::removeTemporaryFilesOnSignals();
  tintaro::StderrMessages messages("tintaro");
  const std::string settingsFile = tintaro::settingsFilePath(
      std::getenv("TINTARO_SETTINGS"), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  return tintaro::runTintaro(tintaro::CommandLine(argc, argv), messages, settingsFile);
}
