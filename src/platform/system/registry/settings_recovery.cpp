/*
 * Puts a recovery copy back over the settings file while holding the file's lock, and removes the
 * copy only after the durable replacement has succeeded.
 */
#include "platform/system/registry/settings_recovery.h"

#include <exception>

#include "platform/system/recovery_copy.h"
#include "platform/system/registry/registry_file.h"
#include "platform/system/safe_file.h"

namespace tintaro {

bool restoreSettingsFile(const std::string& path, const std::string& copyPath) {
  try {
    // Another copy of the program may be saving at this moment.
    const SettingsFileLock lock(path);
    // This check runs under the lock, so a file that is gone or not regular is left alone and the
    // copy is kept.
    if (settingsTargetOf(path) != SettingsTarget::file) {
      return false;
    }
    const SettingsFileRead copy = readSettingsFile(copyPath);
    if (copy.status != SettingsFileRead::Status::ok) {
      return false;
    }
    replaceFile(path, copy.bytes, /*durable=*/true);
  } catch (const std::exception&) {
    return false;
  }
  // Reached only after replaceFile returns, so the copy goes only once its contents are back on
  // disk.
  removeRecoveryCopy(copyPath);
  return true;
}

}  // namespace tintaro
