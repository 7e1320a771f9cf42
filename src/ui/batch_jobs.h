#pragma once

#include <string>
#include <string_view>

namespace tintaro {

class CommandLine;
class TCalc;
struct JobOptions;

// The first line of the usage box: what the arguments were.
inline constexpr std::string_view kInvalidParameters = "Die angegebenen Parameter sind ungültig!";

inline constexpr std::string_view kUsageMessage =
    "Die angegebenen Parameter sind ungültig!\r\r"
    "Verlaufsbild:\r"
    "Farbe1 Farbe2 Dateiname [Ausrichtung (h oder v)] [Beite] [Höhe]\r\r"
    "Verlaufsscript:\r"
    "Farbe1 Farbe2 Dateiname [Schritte] [Variablenname] [Objektname] [Interval]";

enum class CommandLineOutcome { NoArguments, JobPerformed, UsageShown };

// Examines the application's command line: an image job or a script job fills the controls
// from the arguments and performs the generation run with its export; anything else brings
// the usage message. An error of the job is reported, and the job counts as performed.
CommandLineOutcome examineCommandLine(TCalc& calc);

// The stylesheet job ("Verlaufsstil"): two colour codes of six characters, a file name whose
// lower-case form holds ".css" and neither ".jpg" nor ".js" (those stay the picture's and the
// script's), and h or v. Further arguments are ignored: a CSS gradient takes the size of the
// element it paints.
bool isCssJob(const CommandLine& args);

// Why the options' --smooth or --dither does not fit the job that the arguments after them form
// (a script, a JPEG or a stylesheet); empty when it fits or none was given.
std::string pictureModeMismatch(const JobOptions& options);

// Whether the arguments, after any options, form a job, decided before anything is made: a
// job runs without a window, so the start-up loads none for it.
bool formsJob(const CommandLine& commandLine);

}  // namespace tintaro
