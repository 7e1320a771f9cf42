#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gradient/gradient_table.h"

namespace tintaro {

struct ScriptOptions {
  std::string variableName;  // name of the array and stem of the function's names
  std::int32_t stepCount;    // how many colour codes the array should hold
  bool withFunction;         // whether the colour-change function follows
  std::string property;      // the page property that the function assigns
  std::int32_t interval;     // the function's timer delay in milliseconds
};

// The gradient indices that the array takes for a step count: 0, then the nearest integers to
// k * 256 / (steps - 1) while they lie ahead, then 255. A step count of 1 raises
// ZeroDivideError.
std::vector<int> selectScriptIndices(std::int32_t stepCount);

// The lines of the script: the comment with the number of entries, the array, and with the
// function option the seven lines of the colour-change function. Texts go in unescaped.
std::vector<std::string> buildScriptLines(const GradientTable& table, const ScriptOptions& options);

}  // namespace tintaro
