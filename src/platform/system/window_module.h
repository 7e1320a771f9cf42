#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/window_api.h"
#include "platform/base/window_system.h"

namespace tintaro {

// No window can be had: no display, or a window module that does not load. The message names
// what failed.
class WindowModuleError : public PlatformError {
 public:
  using PlatformError::PlatformError;
};

// What the program does when the module reports that the toolkit cannot start.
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
