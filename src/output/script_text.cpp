#include "output/script_text.h"

#include <cmath>

#include "platform/base/errors.h"
#include "platform/base/int_conversion.h"

namespace tintaro {

std::vector<int> selectScriptIndices(std::int32_t stepCount) {
  // Unconfirmed typed values can reach here, so the divisor is formed without overflow.
  const double divisor = static_cast<double>(stepCount) - 1.0;
  if (divisor == 0.0) {
    throw ZeroDivideError();
  }
  const double stepWidth = 256.0 / divisor;
  std::vector<int> taken;
  double target = 0.0;
  for (int j = 0; j < kGradientSize; ++j) {
    if (j == 0 || j == kGradientSize - 1 || static_cast<double>(j) == target) {
      taken.push_back(j);
    }
    if (target <= static_cast<double>(j)) {
      // The product is never an exact half for the step counts the field allows; for typed
      // values that it has not confirmed, halves go to the even neighbour.
      target = std::nearbyint(static_cast<double>(taken.size()) * stepWidth);
    }
  }
  return taken;
}

std::vector<std::string> buildScriptLines(const GradientTable& table,
                                          const ScriptOptions& options) {
  const std::vector<int> indices = selectScriptIndices(options.stepCount);
  const std::string& v = options.variableName;
  const std::string& p = options.property;

  std::string array = "var " + v + " = new Array(";
  array.reserve(array.size() + indices.size() * 9 + 2);
  for (std::size_t k = 0; k < indices.size(); ++k) {
    if (k > 0) {
      array += ',';
    }
    array += '"';
    array += table.entry(indices[k]);
    array += '"';
  }
  array += ");";

  std::vector<std::string> lines;
  lines.push_back("// " + intToStr(static_cast<std::int64_t>(indices.size())) +
                  "-Farbwerte (Berechnet mit Tintaro)");
  lines.push_back(std::move(array));
  if (options.withFunction) {
    lines.push_back("// Funktion zur Aenderung der Farbe von \"" + p + "\" (erstellt mit Tintaro)");
    lines.push_back("var Idx" + v + "=0;");
    lines.push_back("function Set" + v + "()");
    lines.push_back("{");
    lines.push_back("window.setTimeout(\"" + p + "=" + v + "[Idx" + v + "];Idx" + v + "++;if(Idx" +
                    v + "<" + v + ".length){Set" + v + "();}\"," + intToStr(options.interval) +
                    ");");
    lines.push_back("}");
    lines.push_back("Set" + v + "();");
  }
  return lines;
}

}  // namespace tintaro
