/*
 * Splits a path into its folder and its last part. Finds the absolute path of an open file, from
 * its /proc descriptor link or else by realpath on its name.
 */
#include "platform/system/file_paths.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace tintaro {

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  // Example: "/a/b" gives "/a", "/a" gives "/", and "a/" gives "a".
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameIn(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string realPathOf(int fd, const std::string& fileName) {
  char path[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
  std::string result;
  // A length equal to the buffer may be cut short, so that case falls back to realpath.
  if (length > 0 && static_cast<std::size_t>(length) < sizeof path) {
    result.assign(path, static_cast<std::size_t>(length));
  } else if (::realpath(fileName.c_str(), path) != nullptr) {
    result = path;
  }
  // A result that does not start with '/' is no usable path and comes back empty.
  return result.empty() || result.front() != '/' ? std::string() : result;
}

}  // namespace tintaro
