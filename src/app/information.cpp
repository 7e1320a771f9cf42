#include "app/information.h"

#include <algorithm>

#include "ui/batch_jobs.h"

namespace tintaro {

std::optional<std::string> informationText(const CommandLine& commandLine) {
  if (commandLine.paramCount() != 1) {
    return std::nullopt;
  }
  const std::string& option = commandLine.paramStr(1);
  if (option == "--help") {
    std::string usage(kUsageMessage);
    std::replace(usage.begin(), usage.end(), '\r', '\n');
    return usage + "\n";
  }
  if (option == "--version") {
    return std::string("tintaro ") + TINTARO_VERSION + "\n";
  }
  return std::nullopt;
}

}  // namespace tintaro
