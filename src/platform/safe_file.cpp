#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/errors.h"

namespace tintaro {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A link to an existing file is followed, so the link stays and the file it names changes.
std::string resolveLink(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
    return path;
  }
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

SafeFileWriter::SafeFileWriter(std::string fileName, bool durable)
    : m_fileName(std::move(fileName)), m_targetPath(resolveLink(m_fileName)), m_durable(durable) {
  struct stat existing {};
  const bool exists = ::stat(m_targetPath.c_str(), &existing) == 0;
  // Renaming would replace a file that we may not write to, so such a file counts as one
  // that cannot be created, as a folder of that name does.
  if (m_targetPath.empty() || m_targetPath.back() == '/' ||
      (exists && (S_ISDIR(existing.st_mode) || ::access(m_targetPath.c_str(), W_OK) != 0))) {
    throw FileCreateError(m_fileName);
  }
  std::string pattern = folderOf(m_targetPath) + "/.tintaro-XXXXXX";
  m_fd = ::mkstemp(pattern.data());
  if (m_fd < 0) {
    throw FileCreateError(m_fileName);
  }
  m_tempPath = std::move(pattern);
  if (exists) {
    // Ownership can only be kept where we may change it; the mode always can.
    static_cast<void>(::fchown(m_fd, existing.st_uid, existing.st_gid));
    static_cast<void>(::fchmod(m_fd, existing.st_mode & 07777));
  } else {
    static_cast<void>(::fchmod(m_fd, newFileMode()));
  }
  // Left uninitialised: a small file touches only the pages it uses.
  m_buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
}

SafeFileWriter::~SafeFileWriter() {
  discard();
}

void SafeFileWriter::write(const void* data, std::size_t size) {
  if (m_fd < 0) {
    throw StreamWriteError();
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
    throw StreamWriteError();
  }
  flushBuffer();
  if (m_durable && ::fsync(m_fd) != 0) {
    discard();
    throw StreamWriteError();
  }
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0) {
    discard();
    throw StreamWriteError();
  }
  if (::rename(m_tempPath.c_str(), m_targetPath.c_str()) != 0) {
    discard();
    throw FileCreateError(m_fileName);
  }
  m_tempPath.clear();
  if (m_durable) {
    const int folder = ::open(folderOf(m_targetPath).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
      static_cast<void>(::fsync(folder));
      ::close(folder);
    }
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
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(m_fd, bytes, size);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      discard();
      throw StreamWriteError();
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

void SafeFileWriter::discard() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  if (!m_tempPath.empty()) {
    ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
  }
}

void replaceFile(const std::string& fileName, std::string_view content, bool durable) {
  SafeFileWriter writer(fileName, durable);
  writer.write(content);
  writer.commit();
}

}  // namespace tintaro
