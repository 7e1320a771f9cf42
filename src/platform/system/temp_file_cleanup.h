#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tintaro {

// Undoes one unfinished write when SIGINT, SIGTERM, SIGHUP or SIGQUIT ends the process before
// the write is done: removes a file that must not outlive it, or puts back a file's old contents
// from a copy and then removes the copy. Takes effect once removeTemporaryFilesOnSignals() has
// installed the handlers. The descriptors handed over must stay open while the undo is armed.
class UndoOnSignal {
 public:
  UndoOnSignal() = default;
  UndoOnSignal(const UndoOnSignal&) = delete;
  UndoOnSignal& operator=(const UndoOnSignal&) = delete;
  ~UndoOnSignal() { disarm(); }

  // Both do nothing when all places for undos are taken or the name is too long for one.
  void removeOnSignal(int folderFd, std::string_view name);
  // The copy `name` in `folderFd` is removed only once the old contents are back.
  void restoreOnSignal(int targetFd, int backupFd, int folderFd, std::string_view name);
  void disarm();

 private:
  int m_slot = -1;
};

// Makes SIGINT, SIGTERM, SIGHUP and SIGQUIT first undo the writes under way (remove their
// temporary files, put back files being rewritten in place) and then end the process as they
// would have. Signals ignored when this is called stay ignored. Call once at start.
void removeTemporaryFilesOnSignals();

// Gives a new name of the form ".tintaro-XXXXXX" for each call.
using TemporaryNameSource = std::function<std::string()>;
std::string randomTemporaryName();

// Creates a new hidden file ".tintaro-XXXXXX" in the folder `folderFd`, open for reading and
// writing with mode 0600, and arms `undo` to remove it, with no moment between in which a
// signal would leave it behind. A name that is taken is retried under another from `names`.
// The file stays locked (flock) while its descriptor is open, which tells other writers that
// its writer lives: temporary files beside it whose lock can be taken were left by writers
// that died without cleaning up (kill -9, a power loss), and are removed first.
// Returns its descriptor and sets `name`, or returns -1 with errno set.
int createTemporaryFile(int folderFd, UndoOnSignal& undo, std::string& name,
                        const TemporaryNameSource& names = randomTemporaryName);

// Removes the temporary files in `folderFd` whose writers have ended.
void removeAbandonedTemporaryFiles(int folderFd);

}  // namespace tintaro
