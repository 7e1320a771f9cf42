#pragma once

#include <cstddef>
#include <string>

namespace tintaro {

// A copy of a file's old contents, kept while the file is rewritten in place so that a write
// that fails part-way can put them back. The copy is an unlinked file under $TMPDIR (or /tmp):
// it takes no name anywhere and vanishes with the process, however the process ends.
// Returns its descriptor, or -1 when it cannot be made. `buffer` is scratch room.
int copyToUnlinkedFile(int sourceFd, char* buffer, std::size_t size);

// The same for the file that `fd` has open for writing, read through its `name` in the folder
// `folderFd`; -1 also when that name is no longer the same file or may not be read.
int backUpOpenFile(int fd, int folderFd, const std::string& name, char* buffer, std::size_t size);

// Makes the file of `targetFd` hold exactly what the file of `backupFd` holds. Uses only
// async-signal-safe calls, so a signal handler may call it. Returns false when it could not.
bool copyBack(int backupFd, int targetFd, char* buffer, std::size_t size);

}  // namespace tintaro
