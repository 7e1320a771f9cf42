#include "platform/system/registry/registry.h"
#include "platform/system/user_folders.h"

namespace tintaro {

std::string settingsFilePath(const char* tintaroSettings, const char* xdgConfigHome,
                             const char* home) {
  if (tintaroSettings != nullptr && *tintaroSettings != '\0') {
    return tintaroSettings;
  }
  const std::string config = configFolder(xdgConfigHome, home);
  // Without any home there is no place for the file; the empty path stores nothing.
  if (config.empty()) {
    return {};
  }
  return (config == "/" ? config : config + "/") + "Brakun/Tintaro.reg";
}

}  // namespace tintaro
