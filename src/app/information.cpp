#include "app/information.h"

#include <algorithm>
#include <string_view>

#include "ui/batch_jobs.h"

namespace tintaro {
namespace {

constexpr std::string_view kPictureFormatNote =
    "Verlaufsbild: Ein Dateiname mit \".jpg\" ergibt ein JPEG-Bild, einer mit \".png\"\n"
    "(ohne \".jpg\" und \".js\") ein verlustfreies PNG-Bild.\n";

}  // namespace

std::optional<std::string> informationText(const CommandLine& commandLine) {
  if (commandLine.paramCount() != 1) {
    return std::nullopt;
  }
  const std::string& option = commandLine.paramStr(1);
  if (option == "--help") {
    std::string usage(kUsageMessage);
    std::replace(usage.begin(), usage.end(), '\r', '\n');
    // The box's text stays as it always was; the terminal also learns how the name picks the
    // picture's format.
    return usage + "\n\n" + std::string(kPictureFormatNote);
  }
  if (option == "--version") {
    return std::string("tintaro ") + TINTARO_VERSION + "\n";
  }
  return std::nullopt;
}

}  // namespace tintaro
