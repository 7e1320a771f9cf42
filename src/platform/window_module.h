#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/window_system.h"

namespace tintaro {

// The version of the interface between the program and its window module; a module built
// against another one is refused rather than called.
inline constexpr int kWindowApiVersion = 4;
inline constexpr const char* kWindowModuleFile = "libtintaro-qt.so";
inline constexpr const char* kWindowApiVersionSymbol = "tintaro_window_api_version";
inline constexpr const char* kCreateWindowSystemSymbol = "tintaro_create_window_system";

// No window can be had: no display, or a window module that does not load. The message names
// what failed.
class WindowModuleError : public PlatformError {
 public:
  using PlatformError::PlatformError;
};

// Called by the module with the reason when the toolkit cannot start (a display that does
// not open, a platform plugin that does not load); the call does not return.
using ToolkitFailureCallback = void (*)(void* context, const char* reason);
using ToolkitFailureHandler = std::function<void(const std::string& reason)>;

// What the display variables say before anything tries to open a window; empty when a
// display of some kind is named (see chooseDisplay).
std::string displayProblem();

// The folders searched for the module: the executable's own folder (a build tree) and the
// module folder of an installation relative to it.
std::vector<std::string> windowModuleFolders();

// A loaded window module and the window system it made. The library stays loaded after the
// window system is gone: the toolkit leaves exit handlers behind that must still find it.
class WindowModule {
 public:
  WindowModule(void* library, WindowSystem* windowSystem)
      : m_library(library), m_windowSystem(windowSystem) {}
  WindowModule(const WindowModule&) = delete;
  WindowModule& operator=(const WindowModule&) = delete;

  WindowSystem& windowSystem() { return *m_windowSystem; }
  void* library() const { return m_library; }

 private:
  void* m_library;
  std::unique_ptr<WindowSystem> m_windowSystem;
};

// Checks the display variables, loads the module from the first of `folders` that holds it,
// checks its version and creates its window system. Throws WindowModuleError naming what
// failed; a toolkit that cannot start calls `toolkitFailed`, which ends the process (without
// it, the module ends the process with exit status 2 after saying why).
std::unique_ptr<WindowModule> loadWindowModule(const std::vector<std::string>& folders,
                                               const ToolkitFailureHandler& toolkitFailed = {});

}  // namespace tintaro
