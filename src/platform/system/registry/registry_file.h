#pragma once

#include <string>

namespace tintaro {

// What the settings path names, links followed. A character device such as /dev/null is the
// usual way to run without settings: it is never read, and a save writes into it and makes
// nothing beside it. A folder, FIFO, socket or block device holds no settings file.
enum class SettingsTarget { file, missing, device, notAFile };
SettingsTarget settingsTargetOf(const std::string& path);

// What reading the settings file found. A file that does not exist, or a device, is an empty
// registry; one that exists but cannot be read never is.
struct SettingsFileRead {
  enum class Status { ok, missing, unreadable, notAFile, tooLarge };
  Status status = Status::missing;
  std::string bytes;
  int systemError = 0;  // why it is unreadable
};

// Reads the whole file, refusing one above kMaxRegistryFileSize before reading it. Opens
// nothing but a regular file, so a FIFO or device in its place cannot stop the program.
SettingsFileRead readSettingsFile(const std::string& path);

// Whether the file exists but this user may not write to it, by its rights or because the
// system refuses to open it for writing.
bool isClosedForWriting(const std::string& path);

// Creates the folder that holds `path` and any missing folder above it, open to this user
// only. Raises FileCreateError naming the folder when that fails.
void createFolderFor(const std::string& path);

// An exclusive advisory lock for writing the settings file, held until the object goes. It
// is taken on a lock file beside the settings file, which stays; where that file cannot be
// made, on the settings file itself. Raises FileCreateError when no lock can be had.
class SettingsFileLock {
 public:
  explicit SettingsFileLock(const std::string& settingsPath);
  SettingsFileLock(const SettingsFileLock&) = delete;
  SettingsFileLock& operator=(const SettingsFileLock&) = delete;
  ~SettingsFileLock();

 private:
  int m_fd = -1;
};

}  // namespace tintaro
