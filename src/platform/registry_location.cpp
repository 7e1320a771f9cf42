#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace tintaro {
namespace {

bool isSet(const char* variable) {
  return variable != nullptr && *variable != '\0';
}

std::string joined(std::string folder, std::string_view name) {
  if (!folder.ends_with('/')) {
    folder += '/';
  }
  return folder + std::string(name);
}

// The home folder of the user's passwd entry, or "" when there is none.
std::string passwdHome() {
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  int error = 0;
  while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
             ERANGE &&
         buffer.size() < (std::size_t{1} << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  return error == 0 && found != nullptr && found->pw_dir != nullptr ? found->pw_dir : "";
}

}  // namespace

std::string settingsFilePath(const char* tintaroSettings, const char* xdgConfigHome,
                             const char* home) {
  if (isSet(tintaroSettings)) {
    return tintaroSettings;
  }
  std::string config;
  if (isSet(xdgConfigHome)) {
    config = xdgConfigHome;
  } else {
    const std::string homeFolder = isSet(home) ? std::string(home) : passwdHome();
    // Without any home there is no place for the file; the empty path stores nothing.
    if (homeFolder.empty()) {
      return {};
    }
    config = joined(homeFolder, ".config");
  }
  return joined(config, "Brakun/Tintaro.reg");
}

}  // namespace tintaro
