#include "platform/system/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/file_paths.h"

namespace tintaro {

bool fileExists(const std::string& fileName) {
  struct stat info {};
  return ::stat(fileName.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool sameFile(const struct stat& first, const struct stat& second) {
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool syncFolder(int folderFd) {
  // fsync needs a descriptor opened for reading; O_PATH is not.
  const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

bool makeFolder(const std::string& path, mode_t mode) {
  if (::mkdir(path.c_str(), mode) != 0) {
    return false;
  }
  // Without this, a crash can lose the new folder and with it whatever is later put in it,
  // however carefully that was flushed.
  const int parent = ::open(folderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (parent >= 0) {
    static_cast<void>(syncFolder(parent));
    ::close(parent);
  }
  return true;
}

}  // namespace tintaro
