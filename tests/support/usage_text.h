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

// What --help prints, and what follows an error in the options, without its last line end.
inline const std::string kCommandLineUsage =
    "Aufruf:\n"
    "  tintaro [Optionen] Farbe1 Farbe2 Dateiname Ausrichtung [Breite] [Höhe]\n"
    "  tintaro [Optionen] Farbe1 Farbe2 Dateiname.js [Schritte] [Variablenname] [Objektname]\n"
    "          [Interval]\n"
    "  tintaro [Optionen] Farbe1 Farbe2 Dateiname.css Ausrichtung\n"
    "\n"
    "Farbe1 und Farbe2 sind Farbcodes aus sechs Hexadezimalziffern (RRGGBB), Ausrichtung ist\n"
    "h (waagerecht) oder v (senkrecht).\n"
    "\n"
    "Verlaufsbild: Ein Dateiname mit \".jpg\" ergibt ein JPEG-Bild, einer mit \".png\"\n"
    "(ohne \".jpg\" und \".js\") ein verlustfreies PNG-Bild, 3 bis 9999 Pixel breit und\n"
    "1 bis 9999 Pixel hoch.\n"
    "Verlaufsscript: Ein Dateiname mit \".js\" ergibt ein JavaScript mit den Farbcodes.\n"
    "Verlaufsstil: Ein Dateiname mit \".css\" (ohne \".jpg\" und \".js\") ergibt ein\n"
    "CSS-Stylesheet mit dem Verlauf als Hintergrund.\n"
    "\n"
    "Optionen vor Farbe1:\n"
    "  --in=Farbraum, --in Farbraum\n"
    "        Farben mischen in srgb (Vorgabe), oklab oder oklch\n"
    "  --stop=Farbe[@Pos[%]], --stop Farbe[@Pos[%]]\n"
    "        weiterer Farbstopp aus sechs Hexadezimalziffern, Pos in Prozent von\n"
    "        0 (Farbe1) bis 100 (Farbe2), ohne Pos gleichmäßig verteilt;\n"
    "        wiederholbar, bis zu 254 Farbstopps\n"
    "  --smooth\n"
    "        Bild aus dem stufenlosen Verlauf: jede Spalte (bei v jede Zeile) in der\n"
    "        Farbe an ihrer Mitte statt aus der Tabelle der 256 Farben; nur für Bilder\n"
    "  --dither\n"
    "        wie --smooth, dazu geordnetes Dithering, das auch die Stufen der 8-Bit-Farben\n"
    "        auflöst; nur für PNG-Bilder\n"
    "  --help     diese Hilfe\n"
    "  --version  die Version";

}  // namespace tintaro::test
