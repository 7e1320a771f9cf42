#include "platform/system/registry/registry_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/base/errors.h"
#include "platform/system/file_system.h"
#include "platform/system/registry/registry_text.h"

namespace tintaro {
namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (m_fd >= 0) {
      ::close(m_fd);
    }
  }
  int get() const { return m_fd; }
  int release() { return std::exchange(m_fd, -1); }

 private:
  int m_fd;
};

// Non-blocking, so that a pipe or device in the file's place cannot stop the program.
int openForReading(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

// Reads up to `limit` bytes; false on a read error.
bool readUpTo(int fd, std::size_t limit, std::string& bytes) {
  char buffer[65536];
  while (bytes.size() < limit) {
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return false;
    }
    if (got == 0) {
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

bool isFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void flockWaiting(int fd, const std::string& name) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      throw FileCreateError(name, errno);
    }
  }
}

// A writer replaces the settings file by renaming, so a lock on it counts only while the
// name still leads to the locked file.
int lockSettingsFileItself(const std::string& path) {
  while (true) {
    Descriptor fd(openForReading(path));
    if (fd.get() < 0) {
      throw FileCreateError(path + ".lock", errno);
    }
    flockWaiting(fd.get(), path);
    struct stat locked {};
    struct stat named {};
    if (::fstat(fd.get(), &locked) == 0 && ::stat(path.c_str(), &named) == 0 &&
        sameFile(locked, named)) {
      return fd.release();
    }
  }
}

}  // namespace

SettingsTarget settingsTargetOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // A dangling link names a file still to be made; any other failure is the file's to report.
    return errno == ENOENT || errno == ENOTDIR ? SettingsTarget::missing : SettingsTarget::file;
  }
  if (S_ISREG(info.st_mode)) {
    return SettingsTarget::file;
  }
  return S_ISCHR(info.st_mode) ? SettingsTarget::device : SettingsTarget::notAFile;
}

SettingsFileRead readSettingsFile(const std::string& path) {
  SettingsFileRead result;
  switch (settingsTargetOf(path)) {
    case SettingsTarget::device:
      result.status = SettingsFileRead::Status::missing;
      return result;
    case SettingsTarget::notAFile:
      result.status = SettingsFileRead::Status::notAFile;
      return result;
    case SettingsTarget::file:
    case SettingsTarget::missing:
      break;
  }
  Descriptor fd(openForReading(path));
  if (fd.get() < 0) {
    // A file in place of a folder on the way leaves no room for the settings file either.
    result.status = errno == ENOENT || errno == ENOTDIR ? SettingsFileRead::Status::missing
                                                        : SettingsFileRead::Status::unreadable;
    result.systemError = errno;
    return result;
  }
  // The name may have come to stand for something else since it was looked at.
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    result.status = SettingsFileRead::Status::unreadable;
    result.systemError = errno;
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.status = S_ISCHR(info.st_mode) ? SettingsFileRead::Status::missing
                                          : SettingsFileRead::Status::notAFile;
    return result;
  }
  if (static_cast<unsigned long long>(info.st_size) > kMaxRegistryFileSize) {
    result.status = SettingsFileRead::Status::tooLarge;
    return result;
  }
  // The file may have grown since fstat: one byte more than allowed tells.
  if (!readUpTo(fd.get(), kMaxRegistryFileSize + 1, result.bytes)) {
    result.status = SettingsFileRead::Status::unreadable;
    result.systemError = errno;
    result.bytes.clear();
    return result;
  }
  result.status = result.bytes.size() > kMaxRegistryFileSize ? SettingsFileRead::Status::tooLarge
                                                             : SettingsFileRead::Status::ok;
  return result;
}

bool isClosedForWriting(const std::string& path) {
  if (::access(path.c_str(), F_OK) != 0) {
    return false;
  }
  if (::access(path.c_str(), W_OK) != 0) {
    return true;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return true;
  }
  ::close(fd);
  return false;
}

void createFolderFor(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) {
    return;
  }
  const std::string folder = path.substr(0, slash);
  if (isFolder(folder)) {
    return;
  }
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    // Another copy of the program may create the same folder at the same time.
    if (!makeFolder(part, 0700) && !(errno == EEXIST && isFolder(part))) {
      throw FileCreateError(folder, errno);
    }
    if (end == std::string::npos) {
      return;
    }
  }
}

SettingsFileLock::SettingsFileLock(const std::string& settingsPath) {
  const std::string lockPath = settingsPath + ".lock";
  m_fd = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
  if (m_fd < 0) {
    if (errno != EACCES && errno != EPERM && errno != EROFS) {
      throw FileCreateError(lockPath, errno);
    }
    m_fd = lockSettingsFileItself(settingsPath);
    return;
  }
  try {
    flockWaiting(m_fd, lockPath);
  } catch (...) {
    ::close(m_fd);
    throw;
  }
}

SettingsFileLock::~SettingsFileLock() {
  ::close(m_fd);
}

}  // namespace tintaro
