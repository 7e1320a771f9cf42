/*
 * Starts child processes for tests with fork. runProcess execs a program, with standard output and
 * standard error on pipes, standard input from /dev/null, and an optional working folder,
 * environment and file size limit. It reads both pipes until both close, then waits for the
 * child's end. runChild instead runs a function in the forked copy itself, optionally as an
 * unprivileged user, and reports the exit code or the ending signal. tintaroProgram chooses the
 * executable under test once.
 */
#include "support/process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace tintaro::test {
namespace {

// A negative limit changes nothing. Soft and hard limits are set equal, and SIGXFSZ is ignored so
// that a write past the limit fails with an error instead of killing the process.
void limitFileSize(long limit) {
  if (limit >= 0) {
    const rlimit value{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    ::setrlimit(RLIMIT_FSIZE, &value);
    ::signal(SIGXFSZ, SIG_IGN);
  }
}

// Polls both pipes together, so a child that fills one pipe while the other is unread cannot
// stall. It returns once both have reached end-of-file or a read error.
void drain(int outFd, int errFd, ProcessResult& result) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* targets[2] = {&result.output, &result.errors};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    // A timeout of -1 waits without limit, and an interrupted poll is simply retried.
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // POLLHUP and POLLERR are included so that the final read sees end-of-file. A closed
      // descriptor is set to -1, which poll ignores.
      if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
          targets[i]->append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          ::close(fds[i].fd);
          fds[i].fd = -1;
          --open;
        }
      }
    }
  }
}

}  // namespace

namespace {

// The parent's environment with `overrides` (NAME=value) put in; made before the fork, because
// a child of a process with threads may not allocate.
std::vector<std::string> childEnvironment(const std::vector<std::string>& overrides) {
  std::vector<std::string> result;
  // Compares names including the '=', so an override "LANG=C" removes "LANG=..." but not
  // "LANGUAGE=...".
  const auto overridden = [&](const char* entry) {
    for (const auto& variable : overrides) {
      const auto name = variable.substr(0, variable.find('=') + 1);
      if (std::strncmp(entry, name.c_str(), name.size()) == 0) {
        return true;
      }
    }
    return false;
  };
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!overridden(*entry)) {
      result.emplace_back(*entry);
    }
  }
  // The overrides go after the parent's remaining entries, so each name appears once.
  result.insert(result.end(), overrides.begin(), overrides.end());
  return result;
}

// The pointers point into `texts`, which must outlive them. The trailing null is the terminator
// execve requires.
std::vector<char*> pointersTo(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const auto& text : texts) {
    pointers.push_back(const_cast<char*>(text.c_str()));
  }
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  const std::vector<std::string> environment = childEnvironment(options.environment);
  std::vector<char*> args = pointersTo(argv);
  std::vector<char*> envp = pointersTo(environment);
  int out[2];
  int err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    throw std::runtime_error("fork failed");
  }
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::close(out[0]);
    ::close(err[0]);
    // Standard input comes from /dev/null, so a child that reads input gets end-of-file instead of
    // waiting on the test runner's terminal.
    const int devNull = ::open("/dev/null", O_RDONLY);
    ::dup2(devNull, 0);
    // A failed chdir exits with 126, and a failed execve (which returns only on failure) with 127.
    if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) {
      ::_exit(126);
    }
    limitFileSize(options.fileSizeLimit);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  ProcessResult result;
  // drain() can see end-of-file only because the parent has just closed its own copies of the
  // write ends.
  drain(out[0], err[0], result);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Otherwise exitCode stays -1 and signal 0.
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

ChildEnd runChild(int (*action)(void*), void* context, const ChildOptions& options) {
  const pid_t pid = ::fork();
  if (pid < 0) {
    throw std::runtime_error("fork failed");
  }
  if (pid == 0) {
    limitFileSize(options.fileSizeLimit);
    // Without root's supplementary groups too, or group permissions would still let it in.
    // A user who is not root has no rights to drop, and may not switch users.
    const uid_t user = unprivilegedUserId();
    // The order matters: once setuid has made the process unprivileged, it could no longer drop
    // groups or change its group. Any failure exits with 125.
    if (options.unprivileged && ::getuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)) {
      ::_exit(125);
    }
    // An exception must not climb back into the test runner's copy in this process.
    int code = 124;
    // The child always ends through _exit, which runs no atexit handlers and no static destructors
    // of the copied test runner.
    try {
      code = action(context);
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  // waitpid is retried when a signal interrupts it.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ChildEnd end;
  if (WIFEXITED(status)) {
    end.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    end.signal = WTERMSIG(status);
  }
  return end;
}

int runWithFileSizeLimit(long limit, int (*action)(void*), void* context) {
  // Aggregate order is {unprivileged, fileSizeLimit}.
  return runChild(action, context, {false, limit}).exitCode;
}

int runUnprivileged(int (*action)(void*), void* context) {
  return runChild(action, context, {true, -1}).exitCode;
}

unsigned unprivilegedUserId() {
  constexpr uid_t kNobody = 65534;
  // A user who is not root gets their own ID, and runChild then attempts no switch because
  // getuid() is nonzero.
  return ::getuid() == 0 ? kNobody : ::getuid();
}

const std::string& tintaroProgram() {
  // Initialised once, on the first call. An empty TINTARO_TEST_PROGRAM counts as unset and falls
  // back to TINTARO_EXECUTABLE.
  static const std::string program = [] {
    const char* named = std::getenv("TINTARO_TEST_PROGRAM");
    return std::string(named != nullptr && *named != '\0' ? named : TINTARO_EXECUTABLE);
  }();
  return program;
}

}  // namespace tintaro::test
