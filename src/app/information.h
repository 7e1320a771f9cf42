#pragma once

#include <optional>
#include <string>

#include "platform/controls/command_line.h"

namespace tintaro {

// What `--help` or `--version`, given alone, print on standard output: the usage or the
// program's name and version, each ending in a line feed. Nothing for any other command line,
// which keeps its meaning for the window and the jobs.
std::optional<std::string> informationText(const CommandLine& commandLine);

}  // namespace tintaro
