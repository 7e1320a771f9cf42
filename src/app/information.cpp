#include "app/information.h"

#include <algorithm>
#include <string_view>

#include "ui/batch_jobs.h"

namespace tintaro {
namespace {

// What --help says beyond the usage box, which keeps its text: how the name picks the picture's
// format, the stylesheet job and the options.
constexpr const char* kMoreUsage =
    "\n"
    "Verlaufsbild: Ein Dateiname mit \".jpg\" ergibt ein JPEG-Bild, einer mit \".png\"\n"
    "(ohne \".jpg\" und \".js\") ein verlustfreies PNG-Bild.\n"
    "\n"
    "Verlaufsstil (CSS):\n"
    "Farbe1 Farbe2 Dateiname.css Ausrichtung (h oder v)\n"
    "\n"
    "Optionen vor Farbe1:\n"
    "--in Farbraum       Farben mischen in srgb (Vorgabe), oklab oder oklch\n"
    "--stop Farbe[@Pos]  weiterer Farbstopp, sechs Hexadezimalziffern; Pos in Prozent\n"
    "                    von 0 (Farbe1) bis 100 (Farbe2), ohne Pos gleichmäßig verteilt;\n"
    "                    wiederholbar, bis zu 254 Farbstopps\n";

}  // namespace

std::optional<std::string> informationText(const CommandLine& commandLine) {
  if (commandLine.paramCount() != 1) {
    return std::nullopt;
  }
  const std::string& option = commandLine.paramStr(1);
  if (option == "--help") {
    std::string usage(kUsageMessage);
    std::replace(usage.begin(), usage.end(), '\r', '\n');
    return usage + "\n" + kMoreUsage;
  }
  if (option == "--version") {
    return std::string("tintaro ") + TINTARO_VERSION + "\n";
  }
  return std::nullopt;
}

}  // namespace tintaro
