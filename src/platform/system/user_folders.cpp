/*
 * Works out the user's home, config and state folders. An absolute environment value wins once its
 * trailing slashes are stripped. Otherwise the config and state folders are a fixed path below the
 * home folder, and the home folder comes from the passwd entry of the real user id. A step that
 * yields "" passes "" on.
 */
#include "platform/system/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

namespace tintaro {
namespace {

// The value without trailing slashes, or "" when it is unset or not an absolute path.
std::string absolute(const char* value) {
  if (value == nullptr || value[0] != '/') {
    return {};
  }
  std::string folder = value;
  // Keeps a lone "/" as it is: "//" becomes "/", and "/home/a//" becomes "/home/a".
  while (folder.size() > 1 && folder.back() == '/') {
    folder.pop_back();
  }
  return folder;
}

// The home folder of the user's passwd entry, or "" when there is none.
std::string passwdHome() {
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no size, so 16384 bytes is used then.
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  int error = 0;
  // On ERANGE the buffer doubles and the lookup is tried again. From 16384 bytes the last try uses
  // 1 MiB, and an ERANGE there ends in "".
  while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
             ERANGE &&
         buffer.size() < (std::size_t{1} << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  // The passwd home goes through the same check, so a relative one also gives "".
  return error == 0 && found != nullptr ? absolute(found->pw_dir) : std::string();
}

std::string below(const std::string& folder, std::string_view name) {
  if (folder.empty()) {
    return {};
  }
  // Avoids a double slash when the home folder is the root: "/" and ".config" give "/.config".
  return (folder == "/" ? folder : folder + "/") + std::string(name);
}

std::string xdgFolder(const char* variable, const char* home, std::string_view belowHome) {
  std::string folder = absolute(variable);
  return folder.empty() ? below(homeFolder(home), belowHome) : folder;
}

}  // namespace

std::string homeFolder(const char* home) {
  std::string folder = absolute(home);
  return folder.empty() ? passwdHome() : folder;
}

std::string configFolder(const char* xdgConfigHome, const char* home) {
  return xdgFolder(xdgConfigHome, home, ".config");
}

std::string stateFolder(const char* xdgStateHome, const char* home) {
  return xdgFolder(xdgStateHome, home, ".local/state");
}

}  // namespace tintaro
