#include "support/run_tintaro.h"

namespace tintaro::test {

ProcessResult runTintaro(const std::vector<std::string>& arguments, const TintaroRun& run) {
  std::vector<std::string> removed = run.removed;
  if (run.withoutDisplay) {
    removed.insert(removed.end(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
  }
  // The process helper only sets variables; env takes them out just before the program starts.
  std::vector<std::string> argv;
  if (!removed.empty()) {
    argv.emplace_back("/usr/bin/env");
    for (const std::string& name : removed) {
      argv.insert(argv.end(), {"-u", name});
    }
  }
  argv.push_back(tintaroProgram());
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return runProcess(argv, {.workingDirectory = run.folder,
                           .fileSizeLimit = run.fileSizeLimit,
                           .environment = run.environment});
}

}  // namespace tintaro::test
