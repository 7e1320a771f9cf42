#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/message_service.h"
#include "platform/base/window_system.h"
#include "platform/controls/command_line.h"

namespace tintaro {

// Exit statuses: a finished job 0, a job that reported an error 1, a start that would need
// the window 2.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitJobFailed = 1;
inline constexpr int kExitUsage = 2;

// How the program is used, said by a start that shows no window: the usage message, without
// its verdict that the arguments are invalid when none were given.
std::string_view usageWithoutWindow(const CommandLine& commandLine);

// A start that needed the window and cannot have one: says why, then how the program is used.
// The caller ends with kExitUsage.
void reportNoWindow(MessageService& messages, const std::string& reason,
                    const CommandLine& commandLine);

// The program from start to end: sets up the application, creates the main window, whose
// creation loads the settings from `settingsFile` and runs a command-line job, and returns the
// process's exit status.
//
// `loadWindow` gives the window system the first time a start needs a window, or throws an
// error that names what failed; it is never called for a job. Without it, a start that would
// show the window says how the program is used instead.
using WindowLoader = std::function<WindowSystem&()>;
int runTintaro(const CommandLine& commandLine, MessageService& messages,
               const std::string& settingsFile, const WindowLoader& loadWindow = {});

}  // namespace tintaro
