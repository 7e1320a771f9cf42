#pragma once

#include <string>
#include <vector>

namespace tintaro::test {

struct ProcessResult {
  int exitCode = -1;   // -1 when the process did not exit normally
  int signal = 0;      // the signal that ended it, if any
  std::string output;  // standard output
  std::string errors;  // standard error
};

struct ProcessOptions {
  std::string workingDirectory;
  long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes for the child; -1 for none
};

// Runs a program with arguments (argv[0] included) and collects what it prints.
ProcessResult runProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// Runs `action` in a child process whose file size is limited to `limit` bytes, with SIGXFSZ
// ignored so that writes past it fail instead of ending the child. Returns the child's exit
// status: `action`'s return value, or -1 when it ended otherwise.
int runWithFileSizeLimit(long limit, int (*action)(void*), void* context);

}  // namespace tintaro::test

namespace tintaro::test {

// Runs `action` in a child process as the unprivileged user "nobody", so that access rights
// count even when the tests run as root. Returns `action`'s return value, or -1.
int runAsNobody(int (*action)(void*), void* context);

}  // namespace tintaro::test
