#pragma once

#include <string>

namespace tintaro {

// Puts the settings file back from the recovery copy at `copyPath`, under the settings file's
// lock, and removes the copy once its contents are back on disk. A copy is left only by an
// in-place save that did not finish, so it holds the last complete settings, whatever the file
// holds now: cut short, cut at a line end so that it still parses, or even complete. Returns
// whether it did; a copy that cannot be put back stays where it is, and so does a file that is
// gone or is no regular file.
bool restoreSettingsFile(const std::string& path, const std::string& copyPath);

}  // namespace tintaro
