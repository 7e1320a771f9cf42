#include "platform/system/registry/settings_recovery.h"

#include <unistd.h>

#include <exception>

#include "platform/system/registry/registry_file.h"
#include "platform/system/registry/registry_text.h"
#include "platform/system/safe_file.h"

namespace tintaro {

bool isSettingsFileCutShort(const std::string& path) {
  const SettingsFileRead read = readSettingsFile(path);
  return read.status == SettingsFileRead::Status::ok &&
         (read.bytes.empty() ||
          parseRegistryText(read.bytes).problem != RegistryParseResult::Problem::none);
}

bool restoreSettingsFile(const std::string& path, const std::string& copyPath) {
  try {
    // Another copy of the program may be saving at this moment.
    const SettingsFileLock lock(path);
    if (!isSettingsFileCutShort(path)) {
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
  ::unlink(copyPath.c_str());
  return true;
}

}  // namespace tintaro
