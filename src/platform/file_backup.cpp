/*
 * Makes and restores backups of files rewritten in place. An anonymous temporary file is opened,
 * with a named one unlinked at once where that is unsupported, and the source is copied into it
 * with positioned I/O. copyBack truncates the target and copies the backup over it.
 */
#include "platform/file_backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace tintaro {
namespace {

// Positioned reads and writes leave both descriptors' offsets alone, so the writer's own
// sequential writes are not disturbed.
bool copyAll(int fromFd, int toFd, char* buffer, std::size_t size) {
  // Each pass reads from and writes to the same offset, so the target's layout matches the source
  // byte for byte.
  off_t offset = 0;
  for (;;) {
    const ssize_t got = ::pread(fromFd, buffer, size, offset);
    // A read cut short by a signal is retried instead of being taken as failure.
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      // A read of 0 is the end of the source and means success; an error means failure.
      return got == 0;
    }
    ssize_t done = 0;
    // Short writes are resumed from where they stopped until the whole chunk is written.
    while (done < got) {
      const ssize_t put =
          ::pwrite(toFd, buffer + done, static_cast<std::size_t>(got - done), offset + done);
      if (put < 0 && errno == EINTR) {
        continue;
      }
      // A write of 0 bytes counts as failure, so the loop cannot spin forever.
      if (put <= 0) {
        return false;
      }
      done += put;
    }
    offset += got;
  }
}

int openUnlinkedFile() {
  const char* tmp = std::getenv("TMPDIR");
  // Only an absolute TMPDIR is used; anything else falls back to /tmp.
  const std::string folder = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // Only these two errors mean O_TMPFILE is unsupported; any other error is returned as it is.
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) {
    return fd;
  }
  // A file system without O_TMPFILE: the same, with a name for a moment.
  std::string pattern = folder + "/.tintaro-XXXXXX";
  const int named = ::mkostemp(pattern.data(), O_CLOEXEC);
  // Unlinking right after creation leaves the file open but nameless.
  if (named >= 0) {
    ::unlink(pattern.c_str());
  }
  return named;
}

}  // namespace

int copyToUnlinkedFile(int sourceFd, char* buffer, std::size_t size) {
  const int fd = openUnlinkedFile();
  // A partial copy is closed and reported as -1, never handed back.
  if (fd >= 0 && !copyAll(sourceFd, fd, buffer, size)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int backUpOpenFile(int fd, int folderFd, const std::string& name, char* buffer, std::size_t size) {
  // O_NOFOLLOW refuses a name that has become a symbolic link.
  const int reader = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (reader < 0) {
    return -1;
  }
  struct stat opened {};
  struct stat target {};
  // Matching device and inode prove the name still refers to the file that fd writes.
  const bool same = ::fstat(reader, &opened) == 0 && ::fstat(fd, &target) == 0 &&
                    opened.st_dev == target.st_dev && opened.st_ino == target.st_ino;
  const int backup = same ? copyToUnlinkedFile(reader, buffer, size) : -1;
  ::close(reader);
  return backup;
}

bool copyBack(int backupFd, int targetFd, char* buffer, std::size_t size) {
  // Truncating first keeps a longer current target from keeping a tail past the backup's end.
  return ::ftruncate(targetFd, 0) == 0 && copyAll(backupFd, targetFd, buffer, size);
}

}  // namespace tintaro
