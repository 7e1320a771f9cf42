/*
 * Answers `--help` or `--version`, given as the only argument, with the usage or the name and
 * version; any other command line yields nothing.
 */
#include "app/information.h"

#include <string_view>

#include "ui/command_line_usage.h"

namespace tintaro {

std::optional<std::string> informationText(const CommandLine& commandLine) {
  if (commandLine.paramCount() != 1) {
    return std::nullopt;
  }
  const std::string& option = commandLine.paramStr(1);
  if (option == "--help") {
    return std::string(kCommandLineUsage) + "\n";
  }
  if (option == "--version") {
    return std::string("tintaro ") + TINTARO_VERSION + "\n";
  }
  return std::nullopt;
}

}  // namespace tintaro
