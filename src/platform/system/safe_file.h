#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/byte_sink.h"
#include "platform/system/recovery_copy.h"
#include "platform/system/temp_file_cleanup.h"

namespace tintaro {

// The mode and owner a written file is to get.
struct FilePermissions {
  mode_t mode;
  uid_t uid;
  gid_t gid;
  static FilePermissions of(const struct stat& info) {
    return {static_cast<mode_t>(info.st_mode & 07777), info.st_uid, info.st_gid};
  }
};

// Writes a new version of a file so that a failure leaves an existing file as it was and no
// temporary file behind. Whether the target may be written is left to the kernel, which opens
// it as any writer would, links and their protection in shared folders included.
//
// A regular file is written into a hidden temporary file in its real folder and renamed over
// it only when complete; the new file keeps the old one's permissions (and owner where it
// can), and a link stays a link. A dangling link creates the file it names. In a folder that
// we may not write to, a file that we may write is rewritten in place, once a named copy of its
// old contents is safe on disk in the recovery folder (see RecoveryCopy): the copy is put back
// if the write fails and removed once the new contents are on disk. Anything else that opens
// for writing, such as a device or a FIFO, is written directly; a reader that goes away is a
// write error (EPIPE), not the end of the process.
//
// Every error carries the system's error number from the call that failed.
class SafeFileWriter : public ByteSink {
 public:
  // `durable` flushes the data to the disk before the rename, and the folder after it. A file
  // that replaces an existing one is flushed so whatever `durable` says, so that a crash leaves
  // the old file or the new one; only a new file may stay in the cache. `permissions`, when given,
  // are the new file's instead of the old one's or the umask's. Raises FileCreateError naming
  // `fileName` when the target cannot be created.
  explicit SafeFileWriter(std::string fileName, bool durable = false,
                          std::optional<FilePermissions> permissions = std::nullopt);
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;
  ~SafeFileWriter() override;

  // Raises StreamWriteError when the data cannot be written.
  void write(const void* data, std::size_t size) override;
  using ByteSink::write;

  // Completes the file and puts it in place; without this the target stays untouched.
  void commit();

 private:
  enum class Mode { Replace, InPlace, Direct };

  void open();
  void useFolder(const std::string& folder, const std::string& name);
  void locate(int fd, const struct stat& info);
  int createTemporaryFile(const struct stat* existing);
  void startInPlace(const struct stat& existing);
  void truncateOnce();
  void finishReplace();
  void flushBuffer();
  void writeOut(const void* data, std::size_t size);
  [[noreturn]] void fail(int error);
  void discard();

  std::string m_fileName;
  bool m_durable;
  std::optional<FilePermissions> m_permissions;
  Mode m_mode = Mode::Replace;
  int m_fd = -1;  // where the bytes go: the temporary file, or the target itself
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_used = 0;

  // The real file: its path, its folder, its name there, and the temporary file beside it.
  std::string m_realPath;
  int m_folderFd = -1;
  std::string m_name;
  std::string m_tempName;
  bool m_created = false;    // made by us through a dangling link, removed again on failure
  bool m_replacing = false;  // renamed over an existing file, so flushed whatever `durable` says
  UndoOnSignal m_undoTemp;
  UndoOnSignal m_undoCreated;

  // In place: the old contents, and whether the target has been emptied yet.
  RecoveryCopy m_copy;
  UndoOnSignal m_undoCopy;
  bool m_truncated = false;
};

// Replaces a file by the given bytes.
void replaceFile(const std::string& fileName, std::string_view content, bool durable = false,
                 std::optional<FilePermissions> permissions = std::nullopt);

}  // namespace tintaro
