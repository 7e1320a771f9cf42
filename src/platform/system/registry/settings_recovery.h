#pragma once

#include <string>

namespace tintaro {

// Whether the settings file at `path` is empty or no valid registry export: what a save that
// was cut short in the middle leaves.
bool isSettingsFileCutShort(const std::string& path);

// Puts the settings file back from the recovery copy at `copyPath` when the file is empty or
// damaged, under the settings file's lock, and removes the copy once its contents are back on
// disk. Returns whether it did; a copy that cannot be put back stays where it is.
bool restoreSettingsFile(const std::string& path, const std::string& copyPath);

}  // namespace tintaro
