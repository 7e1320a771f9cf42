#pragma once

#include <string>

namespace tintaro::test {

// What the program prints when its arguments form no job. Spelled out here, not taken from the
// program, so that a change to the program's text shows in the tests.
inline const std::string kUsage =
    "Die angegebenen Parameter sind ungültig!\n\nVerlaufsbild:\n"
    "Farbe1 Farbe2 Dateiname [Ausrichtung (h oder v)] [Beite] [Höhe]\n\nVerlaufsscript:\n"
    "Farbe1 Farbe2 Dateiname [Schritte] [Variablenname] [Objektname] [Interval]\n";

}  // namespace tintaro::test
