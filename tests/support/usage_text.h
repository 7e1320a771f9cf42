#pragma once

#include <string>

namespace tintaro::test {

// What the program prints when its arguments form no job, and the overview of the calls alone,
// which a start without arguments and without a window prints. Spelled out here, not taken from
// the program, so that a change to the program's text shows in the tests.
inline const std::string kUsageOverview =
    "Verlaufsbild:\n"
    "Farbe1 Farbe2 Dateiname [Ausrichtung (h oder v)] [Beite] [Höhe]\n\nVerlaufsscript:\n"
    "Farbe1 Farbe2 Dateiname [Schritte] [Variablenname] [Objektname] [Interval]\n";
inline const std::string kUsage = "Die angegebenen Parameter sind ungültig!\n\n" + kUsageOverview;

}  // namespace tintaro::test
