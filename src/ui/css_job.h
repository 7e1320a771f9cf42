#pragma once

#include "platform/controls/command_line.h"

namespace tintaro {

class TCalc;

// The stylesheet job, as isCssJob (batch_jobs.h) recognises it: writes the codes into the colour
// edits, performs the generation run and writes the stylesheet from the strip it drew. An error
// of the run or the write is reported.
void runCssJob(TCalc& calc, const CommandLine& args);

}  // namespace tintaro
