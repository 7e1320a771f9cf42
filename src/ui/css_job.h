#pragma once

#include "platform/controls/command_line.h"

namespace tintaro {

class TCalc;

// The stylesheet job ("Verlaufsstil"): two colour codes of six characters, a file name whose
// lower-case form holds ".css" and neither ".jpg" nor ".js" (those stay the picture's and the
// script's), and h or v. Further arguments are ignored: a CSS gradient takes the size of the
// element it paints.
bool isCssJob(const CommandLine& args);

// Writes the codes into the colour edits, performs the generation run and writes the
// stylesheet from the strip it drew. An error of the run or the write is reported.
void runCssJob(TCalc& calc, const CommandLine& args);

}  // namespace tintaro
