/*
 * Defines fsync, renameat, renameat2, mkdir, unlink and unlinkat with C linkage in the test
 * program. Each one forwards the call to the next definition that dlsym finds, and returns its
 * result. When that call succeeds and a DiskEventRecorder is alive, it appends a text event naming
 * the resolved paths. The recorder stores itself in a global pointer while it lives, which is what
 * switches recording on and off. eventsIn later filters the recorded events by folder and rewrites
 * their paths relative to it. errno from the real call is kept across the recording.
 */
#include "support/disk_events.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tintaro::test {
namespace {

// One recorder at a time: a second constructor replaces the first, and either destructor sets this
// back to null.
DiskEventRecorder* g_recorder = nullptr;

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Looked up before main, so that a signal handler's call never has to.
const auto g_fsync = next<int (*)(int)>("fsync");
const auto g_renameat = next<int (*)(int, const char*, int, const char*)>("renameat");
const auto g_renameat2 = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
const auto g_mkdir = next<int (*)(const char*, mode_t)>("mkdir");
const auto g_unlink = next<int (*)(const char*)>("unlink");
const auto g_unlinkat = next<int (*)(int, const char*, int)>("unlinkat");

std::string pathOfDescriptor(int fd) {
  char target[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  // readlink does not add a NUL and returns the length, which sizes the string; if it fails, "?"
  // is recorded instead of a path.
  const ssize_t size = ::readlink(link.c_str(), target, sizeof target - 1);
  return size < 0 ? "?" : std::string(target, static_cast<std::size_t>(size));
}

std::string pathAt(int folderFd, const char* name) {
  // An absolute name, or one relative to the current folder, is resolved as a plain path;
  // otherwise the folder descriptor's path is looked up through /proc.
  if (name[0] == '/' || folderFd == AT_FDCWD) {
    return resolvedPath(name);
  }
  return pathOfDescriptor(folderFd) + "/" + name;
}

// Records one call after it was made, keeping the errno it left.
template <typename Describe>
int record(int result, Describe describe) {
  // Only successful calls are recorded. describe runs only then, so no path work is done for
  // failed calls or while no recorder lives.
  if (g_recorder != nullptr && result == 0) {
    // Resolving paths calls readlink or realpath, which may change errno; the caller must still
    // see the errno the real call left.
    const int error = errno;
    g_recorder->add(describe());
    errno = error;
  }
  return result;
}

void announceRename(int result, int toFolder, const char* to) {
  // Runs after record, so the rename is already in the event list when the callback sees it.
  if (g_recorder != nullptr && result == 0 && g_recorder->afterRename) {
    const int error = errno;
    g_recorder->afterRename(pathAt(toFolder, to));
    errno = error;
  }
}

}  // namespace

DiskEventRecorder::DiskEventRecorder() {
  g_recorder = this;
}

DiskEventRecorder::~DiskEventRecorder() {
  g_recorder = nullptr;
}

std::vector<std::string> DiskEventRecorder::eventsIn(const std::string& folder) const {
  // Resolving the folder makes it comparable with the resolved paths in the events; if realpath
  // fails, the text is used as given.
  char* real = ::realpath(folder.c_str(), nullptr);
  const std::string root = real != nullptr ? real : folder;
  ::free(real);
  std::vector<std::string> found;
  for (const std::string& event : m_events) {
    std::string relative;
    bool inside = false;
    std::size_t start = 0;
    // Each word after the call's name is a path.
    while (start != std::string::npos) {
      const std::size_t end = event.find(' ', start);
      std::string word = event.substr(start, end == std::string::npos ? end : end - start);
      // relative is empty only for the first word, the call's name, which is kept unchanged.
      if (!relative.empty()) {
        if (word == root) {
          word = ".";
          inside = true;
        } else if (word.starts_with(root + "/")) {
          word = word.substr(root.size() + 1);
          inside = true;
        }
        // Example: ".tintaro-" is 9 characters, and the 6 after it become "*", so
        // ".tintaro-ab12CD.tmp" becomes ".tintaro-*.tmp".
        if (const std::size_t temp = word.find(".tintaro-");
            temp != std::string::npos && word.size() >= temp + 15) {
          word.replace(temp + 9, 6, "*");
        }
      }
      relative += (relative.empty() ? "" : " ") + word;
      start = end == std::string::npos ? end : end + 1;
    }
    // An event is kept if any of its paths lies in the folder; its other paths stay absolute.
    if (inside) {
      found.push_back(relative);
    }
  }
  return found;
}

std::string resolvedPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    // A bare name gets "./" so that its folder resolves to the current folder.
    return resolvedPath("./" + path);
  }
  // Only the folder is resolved, so a last part that does not exist, such as a folder mkdir has
  // not made, still gives a path.
  char* folder = ::realpath(slash == 0 ? "/" : path.substr(0, slash).c_str(), nullptr);
  if (folder == nullptr) {
    return path;
  }
  std::string resolved = folder;
  ::free(folder);
  // A root folder gives an empty prefix, so "/a" stays "/a" rather than "//a".
  return (resolved == "/" ? "" : resolved) + path.substr(slash);
}

}  // namespace tintaro::test

using tintaro::test::pathAt;  // NOLINT: the stand-ins below live outside the namespace
using tintaro::test::pathOfDescriptor;

extern "C" {

int fsync(int fd) {
  return tintaro::test::record(tintaro::test::g_fsync(fd),
                               [&] { return "fsync " + pathOfDescriptor(fd); });
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  // The source's name is gone after the rename: it is resolved first.
  const std::string source =
      tintaro::test::g_recorder != nullptr ? pathAt(fromFolder, from) : std::string();
  const int result =
      tintaro::test::record(tintaro::test::g_renameat(fromFolder, from, toFolder, to),
                            [&] { return "rename " + source + " " + pathAt(toFolder, to); });
  // Runs after record, so the callback already sees this rename in the event list.
  tintaro::test::announceRename(result, toFolder, to);
  return result;
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
  const std::string source =
      tintaro::test::g_recorder != nullptr ? pathAt(fromFolder, from) : std::string();
  const int result =
      tintaro::test::record(tintaro::test::g_renameat2(fromFolder, from, toFolder, to, flags),
                            [&] { return "rename " + source + " " + pathAt(toFolder, to); });
  tintaro::test::announceRename(result, toFolder, to);
  return result;
}

int mkdir(const char* path, mode_t mode) {
  // The path is resolved only after the call, and only if it succeeded; just its folder is
  // resolved.
  return tintaro::test::record(tintaro::test::g_mkdir(path, mode),
                               [&] { return "mkdir " + tintaro::test::resolvedPath(path); });
}

int unlink(const char* path) {
  // Worked out before the call, like the rename source, and only while a recorder lives.
  const std::string resolved =
      tintaro::test::g_recorder != nullptr ? tintaro::test::resolvedPath(path) : std::string();
  return tintaro::test::record(tintaro::test::g_unlink(path), [&] { return "unlink " + resolved; });
}

int unlinkat(int folder, const char* path, int flags) {
  const std::string resolved =
      tintaro::test::g_recorder != nullptr ? pathAt(folder, path) : std::string();
  return tintaro::test::record(tintaro::test::g_unlinkat(folder, path, flags),
                               [&] { return "unlink " + resolved; });
}

}  // extern "C"
