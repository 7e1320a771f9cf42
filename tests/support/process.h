#pragma once

#include <string>
#include <vector>

namespace tintaro::test {

// The program the end-to-end tests run: the one TINTARO_TEST_PROGRAM names (CTest names this
// build's and, for the second run of those tests, the Release build's), else this build's.
const std::string& tintaroProgram();

struct ProcessResult {
  int exitCode = -1;   // -1 when the process did not exit normally
  int signal = 0;      // the signal that ended it, if any
  std::string output;  // standard output
  std::string errors;  // standard error
};

struct ProcessOptions {
  std::string workingDirectory = {};
  long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes for the child; -1 for none
  // Variables set in the child, as NAME=value; NAME= sets an empty value.
  std::vector<std::string> environment = {};
};

// Runs a program with arguments (argv[0] included) and collects what it prints.
ProcessResult runProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// How a child process ended.
struct ChildEnd {
  int exitCode = -1;  // -1 when it did not exit normally
  int signal = 0;     // the signal that ended it, if any
};

struct ChildOptions {
  // Without root's rights, so that access rights count: as the user "nobody" when the tests
  // run as root, else as the calling user, who has none of them already.
  bool unprivileged = false;
  long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored; -1 for none
};

// Runs `action` in a child process; its return value becomes the child's exit status, 124
// when it throws.
ChildEnd runChild(int (*action)(void*), void* context, const ChildOptions& options = {});

// The same for a callable that takes nothing and returns the exit status.
template <typename Action>
ChildEnd runChild(Action action, const ChildOptions& options = {}) {
  return runChild([](void* callable) { return (*static_cast<Action*>(callable))(); }, &action,
                  options);
}

// Runs `action` in a child process whose file size is limited to `limit` bytes, with SIGXFSZ
// ignored so that writes past it fail instead of ending the child. Returns the child's exit
// status: `action`'s return value, or -1 when it ended otherwise.
int runWithFileSizeLimit(long limit, int (*action)(void*), void* context);

}  // namespace tintaro::test

namespace tintaro::test {

// Runs `action` in a child process without root's rights (see ChildOptions::unprivileged).
// Returns `action`'s return value, or -1.
int runUnprivileged(int (*action)(void*), void* context);

// The user such a child runs as: "nobody" when the tests run as root, else the calling user.
unsigned unprivilegedUserId();

}  // namespace tintaro::test
