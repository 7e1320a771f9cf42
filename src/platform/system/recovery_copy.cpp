/*
 * Keeps copies of the old contents of files that are rewritten in place. make() copies a
 * descriptor's contents into a temporary file, syncs it, and renames it without replacing onto a
 * name that encodes the file's path. At start-up, findLeftRecoveryCopies lists copies whose flock
 * can be taken, fileEqualsItsCopy compares each one with its file, and removeRecoveryCopy deletes
 * one durably.
 */
#include "platform/system/recovery_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/system/file_backup.h"
#include "platform/system/file_paths.h"
#include "platform/system/file_system.h"
#include "platform/system/user_folders.h"

namespace tintaro {
namespace {

constexpr std::size_t kLetterCount = 6;

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Makes `folder` and the folders above it that are missing, open to this user only.
bool makeFolders(const std::string& folder) {
  // The search starts past the leading slash, so "/" is never made. For "/a/b", the loop makes
  // "/a" and then "/a/b".
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    // EEXIST is no failure, so folders that already exist pass. Whether the last one really is a
    // folder is checked once the loop reaches it.
    if (!makeFolder(part, 0700) && errno != EEXIST) {
      return false;
    }
    if (end == std::string::npos) {
      struct stat info {};
      if (::stat(folder.c_str(), &info) != 0) {
        return false;
      }
      errno = ENOTDIR;
      return S_ISDIR(info.st_mode);
    }
  }
}

// Renames without replacing: two copies of the same file must both stay.
int renameNew(int folderFd, const std::string& from, const std::string& to) {
  if (::renameat2(folderFd, from.c_str(), folderFd, to.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  // EINVAL or ENOSYS means the flag or the call is unsupported. Any other errno, EEXIST included,
  // is a real failure.
  if (errno != EINVAL && errno != ENOSYS) {
    return -1;
  }
  // A file system that cannot promise it: a name that exists is left alone all the same.
  struct stat info {};
  // AT_SYMLINK_NOFOLLOW makes even a dangling symlink under that name count as taken.
  if (::fstatat(folderFd, to.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::renameat(folderFd, from.c_str(), folderFd, to.c_str());
}

}  // namespace

std::string recoveryFolder() {
  const std::string state = stateFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  if (state.empty()) {
    return {};
  }
  return (state == "/" ? state : state + "/") + "tintaro";
}

std::string recoveryCopyName(std::string_view letters, std::string_view filePath) {
  std::string name(letters);
  name += '-';
  for (const char c : filePath) {
    // Example: the letters "Ab12Cd" and the path "/a%b" give "Ab12Cd-%2Fa%25b".
    if (c == '%') {
      name += "%25";
    } else if (c == '/') {
      name += "%2F";
    } else {
      name += c;
    }
  }
  return name;
}

std::string fileOfRecoveryCopy(std::string_view copyName) {
  // The name must be longer than seven characters, so at least one path character follows the
  // hyphen.
  if (copyName.size() <= kLetterCount + 1 || copyName[kLetterCount] != '-' ||
      !std::all_of(copyName.begin(), copyName.begin() + kLetterCount, isLetter)) {
    return {};
  }
  std::string path;
  for (std::size_t i = kLetterCount + 1; i < copyName.size(); ++i) {
    if (copyName[i] != '%') {
      path += copyName[i];
    } else if (copyName.substr(i, 3) == "%25") {
      path += '%';
      i += 2;
    } else if (copyName.substr(i, 3) == "%2F") {
      path += '/';
      i += 2;
    } else {
      // Any other escape is refused, so only names that recoveryCopyName can produce are decoded.
      return {};
    }
  }
  return path.starts_with('/') ? path : std::string();
}

bool RecoveryCopy::make(const std::string& folder, const std::string& filePath, int sourceFd,
                        UndoOnSignal& undo, char* buffer, std::size_t size) {
  close();
  if (folder.empty() || folder.front() != '/') {
    errno = ENOENT;
    return false;
  }
  if (!makeFolders(folder)) {
    return false;
  }
  m_folder = folder;
  m_folderFd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (m_folderFd < 0) {
    return false;
  }
  // Made under a temporary name, which the start-up's search passes by, and named only once
  // complete and on disk: a copy under its name always holds the whole old contents.
  std::string tempName;
  UndoOnSignal removeTemp;
  const int fd = createTemporaryFile(m_folderFd, removeTemp, tempName);
  if (fd < 0) {
    const int error = errno;
    close();
    errno = error;
    return false;
  }
  const std::string name =
      recoveryCopyName(std::string_view(tempName).substr(tempName.size() - kLetterCount), filePath);
  int error = 0;
  // Each '/' costs three characters, so a long path can push the name past NAME_MAX.
  if (name.size() > NAME_MAX) {
    error = ENAMETOOLONG;
  } else if (!copyContents(sourceFd, fd, buffer, size) || ::fsync(fd) != 0) {
    error = errno;
  } else {
    // Armed for both names at once: whichever the copy has when a signal comes, it goes.
    undo.removeOnSignal(m_folderFd, name);
    if (renameNew(m_folderFd, tempName, name) != 0) {
      error = errno;
      // The rename failed, so no file has the new name and its guard is dropped.
      undo.disarm();
    }
  }
  if (error != 0) {
    ::unlinkat(m_folderFd, tempName.c_str(), 0);
    removeTemp.disarm();
    ::close(fd);
    close();
    errno = error;
    return false;
  }
  removeTemp.disarm();
  // This puts the new name on disk. Its failure is not reported, because the copy itself is
  // already complete.
  static_cast<void>(syncFolder(m_folderFd));
  m_fd = fd;
  m_name = name;
  return true;
}

void RecoveryCopy::remove() {
  if (m_folderFd >= 0 && !m_name.empty()) {
    // A copy that came back after a crash would be put back over the newer contents.
    if (::unlinkat(m_folderFd, m_name.c_str(), 0) == 0) {
      static_cast<void>(syncFolder(m_folderFd));
    }
  }
  close();
}

void RecoveryCopy::close() {
  // Both descriptors are reset to -1, so close() may safely run again, as it does in remove() and
  // the destructor.
  for (int* fd : {&m_fd, &m_folderFd}) {
    if (*fd >= 0) {
      ::close(*fd);
      *fd = -1;
    }
  }
  m_name.clear();
}

std::vector<LeftRecoveryCopy> findLeftRecoveryCopies(const std::string& folder) {
  std::vector<LeftRecoveryCopy> found;
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) {
    return found;
  }
  const int folderFd = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    std::string filePath = fileOfRecoveryCopy(name);
    if (filePath.empty()) {
      continue;
    }
    // O_NOFOLLOW and O_NONBLOCK mean a symlink under a copy's name is not followed and a FIFO is
    // not waited on.
    const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      continue;
    }
    struct stat info {};
    int locked = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
      // Getting the lock means no live writer holds the copy. The close that follows gives the
      // lock back.
      while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
      }
    }
    ::close(fd);
    if (locked == 0) {
      found.push_back({folder + "/" + name, std::move(filePath)});
    }
  }
  ::closedir(listing);
  // All paths share one folder, so sorting by path orders the copies by name.
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.copyPath < b.copyPath; });
  return found;
}

bool fileEqualsItsCopy(const LeftRecoveryCopy& copy) {
  const int copyFd = ::open(copy.copyPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (copyFd < 0) {
    return false;
  }
  // Non-blocking, so that a FIFO in the file's place cannot stop the start.
  const int fileFd = ::open(copy.filePath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  bool equal = false;
  struct stat copyInfo {};
  struct stat fileInfo {};
  if (fileFd >= 0 && ::fstat(copyFd, &copyInfo) == 0 && ::fstat(fileFd, &fileInfo) == 0 &&
      S_ISREG(copyInfo.st_mode) && S_ISREG(fileInfo.st_mode) &&
      copyInfo.st_size == fileInfo.st_size) {
    constexpr std::size_t kChunk = 65536;
    auto buffers = std::make_unique<char[]>(2 * kChunk);
    char* const ours = buffers.get();
    char* const theirs = ours + kChunk;
    for (off_t offset = 0;;) {
      const ssize_t a = ::pread(copyFd, ours, kChunk, offset);
      const ssize_t b = ::pread(fileFd, theirs, kChunk, offset);
      // A failed read, reads of different lengths or differing bytes end the comparison as
      // unequal. Both reads returning 0 means both files ended together.
      if (a < 0 || a != b || std::memcmp(ours, theirs, static_cast<std::size_t>(a)) != 0) {
        break;
      }
      if (a == 0) {
        equal = true;
        break;
      }
      offset += a;
    }
  }
  if (fileFd >= 0) {
    ::close(fileFd);
  }
  ::close(copyFd);
  return equal;
}

void removeRecoveryCopy(const std::string& copyPath) {
  // The folder needs syncing only after a name was really removed.
  if (::unlink(copyPath.c_str()) != 0) {
    return;
  }
  const int folder = ::open(folderOf(copyPath).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    static_cast<void>(syncFolder(folder));
    ::close(folder);
  }
}

}  // namespace tintaro
