#include "platform/system/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/errors.h"
#include "platform/system/file_backup.h"
#include "platform/system/file_paths.h"
#include "platform/system/file_system.h"
#include "platform/system/pipe_signal.h"

namespace tintaro {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;

bool isLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

int openForWriting(const std::string& path, int flags) {
  int fd = -1;
  do {
    // A FIFO blocks here until a reader comes; a signal on the way must not fail the job.
    fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | flags, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

SafeFileWriter::SafeFileWriter(std::string fileName, bool durable,
                               std::optional<FilePermissions> permissions)
    : m_fileName(std::move(fileName)), m_durable(durable), m_permissions(permissions) {
  try {
    // Left uninitialised: a small file touches only the pages it uses.
    m_buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
    open();
  } catch (...) {
    discard();
    throw;
  }
}

SafeFileWriter::~SafeFileWriter() {
  discard();
}

void SafeFileWriter::open() {
  // What the system says to creating such a name.
  if (m_fileName.empty()) {
    throw FileCreateError(m_fileName, ENOENT);
  }
  if (m_fileName.back() == '/') {
    throw FileCreateError(m_fileName, EISDIR);
  }
  // The kernel decides whether we may write here, as it would for a shell redirection: write
  // access, a folder of that name, and links planted in shared folders all count.
  int fd = openForWriting(m_fileName, 0);
  bool created = false;
  if (fd < 0 && errno == ENOENT) {
    if (!isLink(m_fileName)) {
      useFolder(folderOf(m_fileName), nameIn(m_fileName));
      m_fd = createTemporaryFile(nullptr);
      return;
    }
    // A dangling link names the file to create, as a shell redirection would create it.
    fd = openForWriting(m_fileName, O_CREAT);
    created = fd >= 0;
  }
  if (fd < 0) {
    throw FileCreateError(m_fileName, errno);
  }
  m_fd = fd;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    throw FileCreateError(m_fileName, errno);
  }
  if (!S_ISREG(info.st_mode)) {
    // Replacing a device or a FIFO by a regular file would break it for everyone using it.
    m_mode = Mode::Direct;
    return;
  }
  locate(fd, info);
  // Only now is it sure that the name found is the file we created.
  if (created) {
    m_created = true;
    m_undoCreated.removeOnSignal(m_folderFd, m_name);
  }
  const int temp = createTemporaryFile(&info);
  if (temp >= 0) {
    ::close(fd);
    m_fd = temp;
    m_replacing = !created;
  } else {
    startInPlace(info);
  }
}

void SafeFileWriter::useFolder(const std::string& folder, const std::string& name) {
  m_name = name;
  m_folderFd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (m_folderFd < 0) {
    throw FileCreateError(m_fileName, errno);
  }
}

// The temporary file goes into the folder of the file itself, not of a link to it, so that
// the rename replaces the file and leaves the link.
void SafeFileWriter::locate(int fd, const struct stat& info) {
  m_realPath = realPathOf(fd, m_fileName);
  if (m_realPath.empty()) {
    throw FileCreateError(m_fileName);
  }
  useFolder(folderOf(m_realPath), nameIn(m_realPath));
  struct stat named {};
  if (::fstatat(m_folderFd, m_name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
    throw FileCreateError(m_fileName, errno);
  }
  // Another file took the name while we looked: the system's word for a vanished file.
  if (!sameFile(named, info)) {
    throw FileCreateError(m_fileName, ESTALE);
  }
}

// Returns -1 when the folder is closed to us but the existing file may be written.
int SafeFileWriter::createTemporaryFile(const struct stat* existing) {
  const int fd = tintaro::createTemporaryFile(m_folderFd, m_undoTemp, m_tempName);
  if (fd < 0) {
    // A read-only file system is no closed folder: it refused the target already.
    if (existing != nullptr && (errno == EACCES || errno == EPERM)) {
      return -1;
    }
    throw FileCreateError(m_fileName, errno);
  }
  if (m_permissions || existing != nullptr) {
    const FilePermissions wanted = m_permissions ? *m_permissions : FilePermissions::of(*existing);
    // Ownership can only be kept where we may change it; the mode always can.
    static_cast<void>(::fchown(fd, wanted.uid, wanted.gid));
    static_cast<void>(::fchmod(fd, wanted.mode));
  } else {
    static_cast<void>(::fchmod(fd, newFileMode()));
  }
  return fd;
}

// The file may be written but nothing may be created beside it: it is rewritten in place, as
// careful editors do, once a copy of its old contents is safe on disk, to be put back on
// failure and found at the next start should the process end before it could be. A file that
// cannot be read cannot be copied, and so stays untouched.
void SafeFileWriter::startInPlace(const struct stat& existing) {
  if (m_permissions && ::fchmod(m_fd, m_permissions->mode) != 0 &&
      (existing.st_mode & 07777 & ~m_permissions->mode) != 0) {
    // The contents would show to more people than they were meant for.
    throw FileCreateError(m_fileName, errno);
  }
  const int reader = openSameFileForReading(m_fd, m_folderFd, m_name);
  if (reader < 0) {
    throw FileCreateError(m_fileName, errno);
  }
  const bool made =
      m_copy.make(recoveryFolder(), m_realPath, reader, m_undoCopy, m_buffer.get(), kBufferSize);
  const int error = errno;
  ::close(reader);
  if (!made) {
    throw FileCreateError(m_fileName, error);
  }
  m_mode = Mode::InPlace;
}

void SafeFileWriter::truncateOnce() {
  if (m_mode != Mode::InPlace || m_truncated) {
    return;
  }
  m_truncated = true;
  m_undoCopy.restoreOnSignal(m_fd, m_copy.fd(), m_copy.folderFd(), m_copy.name());
  if (::ftruncate(m_fd, 0) != 0) {
    fail(errno);
  }
}

void SafeFileWriter::write(const void* data, std::size_t size) {
  if (m_fd < 0) {
    throw StreamWriteError(EBADF);
  }
  if (m_used + size > kBufferSize) {
    flushBuffer();
  }
  if (size >= kBufferSize) {
    writeOut(data, size);
    return;
  }
  std::memcpy(m_buffer.get() + m_used, data, size);
  m_used += size;
}

void SafeFileWriter::commit() {
  if (m_fd < 0) {
    throw StreamWriteError(EBADF);
  }
  flushBuffer();
  truncateOnce();
  // The copy of the old contents may only go once the new ones are on disk, and a file may
  // only be renamed over another once its data is there: otherwise a crash can leave the
  // rename without the data, and the old file is gone with nothing complete in its place.
  // fsync means nothing to a character device or a FIFO, and says so with EINVAL.
  if ((m_durable || m_replacing || m_mode == Mode::InPlace) && ::fsync(m_fd) != 0 &&
      (m_mode != Mode::Direct || errno != EINVAL)) {
    fail(errno);
  }
  if (m_mode != Mode::Direct) {
    // Some file systems report a lost write only on close; a duplicate asks while the
    // descriptor stays open: to put the old contents back, or to keep the temporary file's
    // lock, which tells others that its writer lives, until the rename.
    const int probe = ::dup(m_fd);
    if (probe < 0 || ::close(probe) != 0) {
      fail(errno);
    }
  }
  if (m_mode == Mode::Replace) {
    finishReplace();
  } else if (m_mode == Mode::InPlace) {
    m_undoCopy.disarm();
    m_copy.remove();
  }
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0 && m_mode == Mode::Direct) {
    const int error = errno;
    discard();
    throw StreamWriteError(error);
  }
  discard();
}

void SafeFileWriter::finishReplace() {
  if (::renameat(m_folderFd, m_tempName.c_str(), m_folderFd, m_name.c_str()) != 0) {
    const int error = errno;
    discard();
    throw FileCreateError(m_fileName, error);
  }
  m_tempName.clear();
  m_undoTemp.disarm();
  m_created = false;
  m_undoCreated.disarm();
  // The rename is done whether or not its entry reaches the disk now; a failure here would
  // report a file that is in place as not written.
  if (m_durable || m_replacing) {
    static_cast<void>(syncFolder(m_folderFd));
  }
}

void SafeFileWriter::flushBuffer() {
  if (m_used > 0) {
    const std::size_t used = m_used;
    m_used = 0;
    writeOut(m_buffer.get(), used);
  }
}

void SafeFileWriter::writeOut(const void* data, std::size_t size) {
  truncateOnce();
  std::optional<PipeSignalHeldBack> pipeSignal;
  if (m_mode == Mode::Direct) {
    pipeSignal.emplace();
  }
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(m_fd, bytes, size);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    // A write that takes nothing names no reason.
    if (written <= 0) {
      fail(written < 0 ? errno : 0);
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

void SafeFileWriter::fail(int error) {
  discard();
  throw StreamWriteError(error);
}

void SafeFileWriter::discard() {
  if (m_mode == Mode::InPlace && m_fd >= 0) {
    // The copy stays where the old contents could not be put back: it is all that is left.
    const bool restored = !m_truncated || copyBack(m_copy.fd(), m_fd, m_buffer.get(), kBufferSize);
    m_undoCopy.disarm();
    if (restored) {
      m_copy.remove();
    }
  }
  if (!m_tempName.empty()) {
    ::unlinkat(m_folderFd, m_tempName.c_str(), 0);
    m_tempName.clear();
  }
  // Disarmed before the descriptors they name are closed and their numbers used again.
  m_undoTemp.disarm();
  m_undoCopy.disarm();
  m_copy.close();
  if (m_created) {
    ::unlinkat(m_folderFd, m_name.c_str(), 0);
    m_created = false;
  }
  m_undoCreated.disarm();
  for (int* fd : {&m_fd, &m_folderFd}) {
    if (*fd >= 0) {
      ::close(*fd);
      *fd = -1;
    }
  }
}

void replaceFile(const std::string& fileName, std::string_view content, bool durable,
                 std::optional<FilePermissions> permissions) {
  SafeFileWriter writer(fileName, durable, permissions);
  writer.write(content);
  writer.commit();
}

}  // namespace tintaro
