/*
 * Finds, loads and starts the window module. It checks the display variables first, then searches
 * the given folders in order for the module file and opens it with dlopen. Next it checks that
 * both entry points exist and that the module's API version matches. Finally it has the module
 * create a window system, and the library and that system are handed together to a WindowModule.
 * Each failure throws WindowModuleError with a message naming the module file or the folders
 * searched.
 */
#include "platform/system/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/base/display_choice.h"

namespace tintaro {
namespace {

#ifndef TINTARO_MODULE_DIR_FROM_BINDIR
#define TINTARO_MODULE_DIR_FROM_BINDIR "../lib/tintaro"
#endif

std::string executableFolder() {
  // readlink does not add a terminating null. A result that fills the whole buffer may be cut
  // short, so it counts as failure and gives "".
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
    return {};
  }
  path.resize(static_cast<std::size_t>(length));
  const auto slash = path.rfind('/');
  // "/usr/bin/tintaro" gives "/usr/bin", and an executable directly in the root, "/tintaro", gives
  // "/".
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

std::string displayProblem() {
  return chooseDisplay(currentDisplayVariables()).problem;
}

std::vector<std::string> windowModuleFolders() {
  const std::string folder = executableFolder();
  if (folder.empty()) {
    return {};
  }
  // For "/usr/bin" and the default setting, the second folder is "/usr/bin/../lib/tintaro"; the
  // path is not normalized.
  return {folder, folder + "/" + TINTARO_MODULE_DIR_FROM_BINDIR};
}

std::unique_ptr<WindowModule> loadWindowModule(const std::vector<std::string>& folders,
                                               const ToolkitFailureHandler& toolkitFailed) {
  if (const std::string problem = displayProblem(); !problem.empty()) {
    throw WindowModuleError(problem);
  }
  std::string path;
  for (const std::string& folder : folders) {
    const std::string candidate = folder + "/" + kWindowModuleFile;
    // Only existence is checked. A file that is found but fails to load is reported as an error;
    // the later folders are not tried.
    if (::access(candidate.c_str(), F_OK) == 0) {
      path = candidate;
      break;
    }
  }
  if (path.empty()) {
    std::string searched;
    for (const std::string& folder : folders) {
      if (!searched.empty()) {
        searched += ", ";
      }
      searched += folder;
    }
    throw WindowModuleError(std::string("Das Fenstermodul ") + kWindowModuleFile +
                            " wurde nicht gefunden (gesucht in: " + searched + ")");
  }
  // RTLD_NOW resolves every symbol at load time, so an unresolved one fails here and not during a
  // later call.
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    throw WindowModuleError("Das Fenstermodul " + path +
                            " kann nicht geladen werden: " + std::string(::dlerror()));
  }
  using Version = int (*)();
  using Create = WindowSystem* (*)(ToolkitFailureCallback, void*);
  auto version = reinterpret_cast<Version>(::dlsym(library, kWindowApiVersionSymbol));
  auto create = reinterpret_cast<Create>(::dlsym(library, kCreateWindowSystemSymbol));
  if (version == nullptr || create == nullptr) {
    ::dlclose(library);
    throw WindowModuleError("Das Fenstermodul " + path + " ist kein Tintaro-Fenstermodul");
  }
  if (const int found = version(); found != kWindowApiVersion) {
    ::dlclose(library);
    throw WindowModuleError("Das Fenstermodul " + path + " hat die Version " +
                            std::to_string(found) + ", erwartet wird " +
                            std::to_string(kWindowApiVersion));
  }
  // A lambda without captures converts to a plain function pointer. The std::function reaches it
  // through the context pointer.
  const ToolkitFailureCallback relay = [](void* context, const char* reason) {
    (*static_cast<const ToolkitFailureHandler*>(context))(reason);
  };
  // The handler is needed only while the window system starts the toolkit, within this call.
  WindowSystem* windowSystem =
      toolkitFailed ? create(relay, const_cast<ToolkitFailureHandler*>(&toolkitFailed))
                    : create(nullptr, nullptr);
  if (windowSystem == nullptr) {
    throw WindowModuleError("Das Fenstermodul " + path + " kann kein Fenstersystem anlegen");
  }
  // The WindowModule owns the window system from here on.
  return std::make_unique<WindowModule>(library, windowSystem);
}

}  // namespace tintaro
