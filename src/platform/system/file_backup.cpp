/*
 * Copies file contents for backups and for putting files back. It reopens the same inode by its
 * name, copies by position so that offsets stay put, and restores by truncating, copying and
 * syncing. A whole-file backup goes through SafeFileWriter with the permissions of the source.
 */
#include "platform/system/file_backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/base/errors.h"
#include "platform/system/file_system.h"
#include "platform/system/safe_file.h"

namespace tintaro {

int openSameFileForReading(int fd, int folderFd, const std::string& name) {
  const int reader = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (reader < 0) {
    return -1;
  }
  struct stat opened {};
  struct stat target {};
  // The saved errno survives close(), so the caller sees why fstat failed.
  if (::fstat(reader, &opened) != 0 || ::fstat(fd, &target) != 0) {
    const int error = errno;
    ::close(reader);
    errno = error;
    return -1;
  }
  // The name may have been renamed or replaced since fd was opened, so a device and inode mismatch
  // is refused with ESTALE.
  if (!sameFile(opened, target)) {
    ::close(reader);
    errno = ESTALE;
    return -1;
  }
  return reader;
}

bool copyContents(int fromFd, int toFd, char* buffer, std::size_t size) {
  off_t offset = 0;
  for (;;) {
    const ssize_t got = ::pread(fromFd, buffer, size, offset);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      // A result of zero is the end of the file and counts as success. A negative result is a read
      // error, and pread has set errno.
      return got == 0;
    }
    ssize_t done = 0;
    while (done < got) {
      const ssize_t put =
          ::pwrite(toFd, buffer + done, static_cast<std::size_t>(got - done), offset + done);
      if (put < 0 && errno == EINTR) {
        continue;
      }
      if (put <= 0) {
        // A write that stores nothing would loop forever, so it is reported as EIO.
        if (put == 0) {
          errno = EIO;
        }
        return false;
      }
      done += put;
    }
    offset += got;
  }
}

bool copyBack(int backupFd, int targetFd, char* buffer, std::size_t size) {
  // Truncating first means a backup shorter than the target leaves no tail of the newer contents.
  return ::ftruncate(targetFd, 0) == 0 && copyContents(backupFd, targetFd, buffer, size) &&
         ::fsync(targetFd) == 0;
}

void backUpFile(const std::string& from, const std::string& to) {
  // O_NONBLOCK keeps the open from waiting for a writer when a FIFO stands under that name.
  const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    throw FileCreateError(to, errno);
  }
  try {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
      throw FileCreateError(to, errno);
    }
    SafeFileWriter writer(to, /*durable=*/true, FilePermissions::of(info));
    char buffer[65536];
    while (true) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got < 0) {
        throw StreamWriteError(errno);
      }
      if (got == 0) {
        break;
      }
      writer.write(buffer, static_cast<std::size_t>(got));
    }
    // This is reached only after the read returns 0. Any throw skips it, and the catch closes fd
    // before rethrowing.
    writer.commit();
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

}  // namespace tintaro
