#pragma once

#include <cstddef>
#include <string>

namespace tintaro {

// Opens for reading the file that `fd` has open for writing, through its `name` in the folder
// `folderFd`, so that its old contents can be copied before it is rewritten in place. Returns
// -1 with errno set when that name is no longer the same file or may not be read.
int openSameFileForReading(int fd, int folderFd, const std::string& name);

// Copies everything the file of `fromFd` holds to the same places of the file of `toFd`, by
// position, so that neither descriptor's offset moves. Returns false with errno set when a
// read or a write fails. `buffer` is scratch room.
bool copyContents(int fromFd, int toFd, char* buffer, std::size_t size);

// Makes the file of `targetFd` hold exactly what the file of `backupFd` holds, and puts it on
// the disk. Uses only async-signal-safe calls, so a signal handler may call it. Returns false
// when it could not.
bool copyBack(int backupFd, int targetFd, char* buffer, std::size_t size);

// Writes a copy of the file `from` as `to`, complete before it appears, with the mode of `from`
// and its owner where the process may set it: a backup must not show more than its original.
// Raises a PlatformError naming `to` when that fails.
void backUpFile(const std::string& from, const std::string& to);

}  // namespace tintaro
