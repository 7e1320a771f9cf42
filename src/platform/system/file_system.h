#pragma once

#include <sys/stat.h>

#include <string>

namespace tintaro {

// Whether something other than a folder exists under that name.
bool fileExists(const std::string& fileName);

// Whether two stat results describe one file: its device and inode number, which no other file
// shares while it exists, whatever names and links lead to it.
bool sameFile(const struct stat& first, const struct stat& second);

}  // namespace tintaro
