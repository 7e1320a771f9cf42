#pragma once

#include <string>
#include <vector>

#include "platform/base/window_system.h"
#include "platform/controls/application.h"
#include "platform/controls/command_line.h"

namespace tintaro {

// Gives the application the window system's dialogs and help viewer, and lets its terminate
// end the event loop.
void attachWindowSystem(Application& application, WindowSystem& windowSystem);

// The start with a window: the application and the form with their views, the creation
// handler (the usage box before the window when the arguments form no job; a settings load
// error reported once the window is on screen), the event loop until the window closes, and
// the help viewer released. `recoveryReports` are shown as error reports once the window is on
// screen, before a load error. Returns the exit status, 0.
int runWithWindow(const CommandLine& commandLine, WindowSystem& windowSystem,
                  const std::string& settingsFile,
                  const std::vector<std::string>& recoveryReports = {});

}  // namespace tintaro
