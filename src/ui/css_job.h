#pragma once

#include <string>
#include <string_view>

#include "platform/controls/command_line.h"

namespace tintaro {

class TCalc;

// The stylesheet job, as isCssJob (batch_jobs.h) recognises it: writes the codes into the colour
// edits, performs the generation run and writes the stylesheet from the strip it drew. An error
// of the run or the write is reported.
void runCssJob(TCalc& calc, const CommandLine& args);

// The stylesheet of the current inputs: the colour codes, the blend space and the stops, with
// the gradient of one rule `.className` running down when `vertical`, else to the right. A
// colour code that is not hexadecimal raises the conversion error, as a Start would.
std::string stylesheetText(const TCalc& calc, std::string_view className, bool vertical);

}  // namespace tintaro
