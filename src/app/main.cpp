#include <csignal>

#include "app/startup.h"
#include "platform/safe_file.h"
#include "platform/stderr_messages.h"

int main(int argc, char** argv) {
  // A file-size limit must surface as a write error that leaves the old file in place, not
  // end the process half-way through a file.
  std::signal(SIGXFSZ, SIG_IGN);
  tintaro::removeTemporaryFilesOnSignals();
  tintaro::StderrMessages messages("tintaro");
  return tintaro::runTintaro(tintaro::CommandLine(argc, argv), messages);
}
