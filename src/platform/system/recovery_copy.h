#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/temp_file_cleanup.h"

namespace tintaro {

// Where the old contents of files being rewritten in place are kept: $XDG_STATE_HOME/tintaro,
// else ~/.local/state/tintaro; "" when there is no home folder. Reads the environment.
std::string recoveryFolder();

// The name of a copy tells the file it belongs to, so that a copy left behind can be matched
// to its file at the next start: six letters that keep copies of the same file apart, a
// hyphen, then the file's absolute path with "%" written as "%25" and "/" as "%2F".
std::string recoveryCopyName(std::string_view letters, std::string_view filePath);
// The file a copy of that name belongs to, or "" for a name that is no copy's.
std::string fileOfRecoveryCopy(std::string_view copyName);

// A named copy of a file's old contents, kept while the file is rewritten in place, so that
// neither a failure nor the end of the process (kill -9, a power loss) can lose them. It stays
// locked (flock) while this object holds it: a copy whose lock can be taken was left by a
// writer that ended. The object's end closes the copy but leaves it on disk; remove() is the
// only way to delete it.
class RecoveryCopy {
 public:
  RecoveryCopy() = default;
  RecoveryCopy(const RecoveryCopy&) = delete;
  RecoveryCopy& operator=(const RecoveryCopy&) = delete;
  ~RecoveryCopy() { close(); }

  // Copies everything `sourceFd` holds, read by position, for the file at `filePath`, into
  // `folder`, which is made (mode 0700) when missing. The copy has mode 0600 and is complete
  // and on disk before it appears under its name. `undo` is armed to remove it should a signal
  // end the process, and stays so until the caller arms it otherwise.
  // Returns false with errno set when the copy cannot be made; nothing is left then.
  bool make(const std::string& folder, const std::string& filePath, int sourceFd,
            UndoOnSignal& undo, char* buffer, std::size_t size);

  int fd() const { return m_fd; }
  int folderFd() const { return m_folderFd; }
  const std::string& name() const { return m_name; }
  std::string path() const { return m_folder + "/" + m_name; }

  // Deletes the copy.
  void remove();
  // Lets go of the copy and leaves it where it is.
  void close();

 private:
  std::string m_folder;
  std::string m_name;
  int m_folderFd = -1;
  int m_fd = -1;
};

// A copy that a writer left behind when it ended, and the file it belongs to.
struct LeftRecoveryCopy {
  std::string copyPath;
  std::string filePath;
};

// The copies in `folder` whose writers have ended, by name.
std::vector<LeftRecoveryCopy> findLeftRecoveryCopies(const std::string& folder);

// Whether the file of a copy left behind holds exactly what the copy holds, byte for byte: the
// write never changed it, or it was put back. False when either cannot be read.
bool fileEqualsItsCopy(const LeftRecoveryCopy& copy);

// Deletes a copy and puts its removal on the disk, so that it cannot come back after a crash
// and be put back over newer contents.
void removeRecoveryCopy(const std::string& copyPath);

}  // namespace tintaro
