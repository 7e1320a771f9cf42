#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tintaro::test {

// Records, in the order they are made, the calls that decide what a crash leaves on the disk:
// "fsync PATH", "rename FROM TO", "mkdir PATH" and "unlink PATH", each path absolute and with
// its links resolved. The test program's own fsync, renameat, renameat2, mkdir, unlink and
// unlinkat stand in for the C library's and pass every call on to it; they record only while
// a recorder lives. One recorder at a time.
class DiskEventRecorder {
 public:
  DiskEventRecorder();
  DiskEventRecorder(const DiskEventRecorder&) = delete;
  DiskEventRecorder& operator=(const DiskEventRecorder&) = delete;
  ~DiskEventRecorder();

  const std::vector<std::string>& events() const { return m_events; }
  // The events in the folder `folder` and below, with paths relative to it ("." for the folder
  // itself) and each temporary file's random letters as "*": ".tintaro-*".
  std::vector<std::string> eventsIn(const std::string& folder) const;

  // Called with the new path after each successful rename, while the call is still recorded.
  std::function<void(const std::string& to)> afterRename;

  void add(std::string event) { m_events.push_back(std::move(event)); }

 private:
  std::vector<std::string> m_events;
};

// `path` with its folder's links resolved; the last part is kept as it is.
std::string resolvedPath(const std::string& path);

}  // namespace tintaro::test
