#pragma once

#include <string>

#include "gradient/gradient_stops.h"
#include "output/smooth_picture.h"
#include "platform/controls/command_line.h"

namespace tintaro {

// The options that may come before a job's two colour codes:
//   --in SPACE, --in=SPACE     srgb (the classic table), oklab or oklch, in any case
//   --stop CODE[@POS], --stop=CODE[@POS]
//                              a colour stop of six hexadecimal digits, at POS percent (0 to
//                              100, a "%" may follow) or spread between its neighbours
//   --smooth                   a picture from the continuous gradient, not the table
//   --dither                   the same, dithered to 8 bits (PNG only)
// Only arguments at the front count: the first argument that does not begin with "--" ends
// the options, so an option after it is an ordinary argument of the job.
struct JobOptions {
  bool given = false;        // the command line begins with an option
  GradientOptions gradient;  // what the options ask for
  bool spaceGiven = false;   // whether --in names the space (it may name the classic one)
  PictureMode pictureMode = PictureMode::Table;
  std::string pictureModeArgument;  // the argument that chose the mode, as an error names it
  CommandLine arguments;            // the command line with the options taken out
  std::string error;                // which argument is wrong and why; empty when all are sound
};

JobOptions takeJobOptions(const CommandLine& commandLine);

// Whether the command line begins with an option. Such a line is meant for a job: it never
// opens the window, also when it is wrong.
bool beginsWithOption(const CommandLine& commandLine);

}  // namespace tintaro
