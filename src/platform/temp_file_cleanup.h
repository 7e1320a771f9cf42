#pragma once

#include <string>
#include <string_view>

namespace tintaro {

// Undoes one unfinished write when SIGINT, SIGTERM or SIGHUP ends the process before the write
// is done: removes a file that must not outlive it, or puts back a file's old contents from a
// copy. Takes effect once removeTemporaryFilesOnSignals() has installed the handlers. The
// descriptors handed over must stay open while the undo is armed.
class UndoOnSignal {
 public:
  UndoOnSignal() = default;
  UndoOnSignal(const UndoOnSignal&) = delete;
  UndoOnSignal& operator=(const UndoOnSignal&) = delete;
  ~UndoOnSignal() { disarm(); }

  // Both do nothing when all places for undos are taken or the name is too long for one.
  void removeOnSignal(int folderFd, std::string_view name);
  void restoreOnSignal(int targetFd, int backupFd);
  void disarm();

 private:
  int m_slot = -1;
};

// Creates a new hidden file ".tintaro-XXXXXX" in the folder `folderFd`, open for writing with
// mode 0600, and arms `undo` to remove it, with no moment between in which a signal would
// leave it behind. Returns its descriptor and sets `name`, or returns -1 with errno set.
int createTemporaryFile(int folderFd, UndoOnSignal& undo, std::string& name);

}  // namespace tintaro
