#pragma once

#include <string>
#include <vector>

#include "support/process.h"

namespace tintaro::test {

// How an end-to-end test starts the program, as a user would from a shell.
struct TintaroRun {
  std::string folder = {};  // the working folder; empty for the test runner's own
  // Variables set, as NAME=value (NAME= sets an empty value), and then variables removed, by
  // name; an empty variable is not a missing one to the program.
  std::vector<std::string> environment = {};
  std::vector<std::string> removed = {};
  // Every variable that could name a display removed too, so that a start that wants the window
  // cannot open one, whatever the machine has.
  bool withoutDisplay = false;
  long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored; -1 for none
};

// Runs the program under test (see tintaroProgram) with `arguments` and collects what it prints.
ProcessResult runTintaro(const std::vector<std::string>& arguments, const TintaroRun& run = {});

}  // namespace tintaro::test
