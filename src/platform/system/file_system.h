#pragma once

#include <sys/stat.h>

#include <string>

namespace tintaro {

// Whether something other than a folder exists under that name.
bool fileExists(const std::string& fileName);

// Whether two stat results describe one file: its device and inode number, which no other file
// shares while it exists, whatever names and links lead to it.
bool sameFile(const struct stat& first, const struct stat& second);

// Puts a folder's entries on the disk, so that a name made, renamed or removed in it stays so
// after a crash. `folderFd` may be opened with O_PATH. Uses only async-signal-safe calls.
// Returns false with errno set when the folder cannot be flushed.
bool syncFolder(int folderFd);

// Makes the folder `path` with `mode`, as mkdir does, and puts its name on the disk in the
// folder above it. Returns false with errno set as mkdir sets it (EEXIST included).
bool makeFolder(const std::string& path, mode_t mode);

}  // namespace tintaro
