#include "ui/css_job.h"

#include <exception>
#include <string>

#include "gradient/gradient_table.h"
#include "output/css_text.h"
#include "platform/base/ascii.h"
#include "platform/base/errors.h"
#include "platform/system/safe_file.h"
#include "ui/unit1.h"

namespace tintaro {
namespace {

// The colours that a Start would draw, entry j as column j of the preview strip holds it.
CssGradient gradientOf(const TCalc& calc, bool vertical) {
  CssGradient gradient;
  const GradientTable table =
      buildGradientTable(calc.Edit1.text(), calc.Edit2.text(), calc.gradientOptions);
  for (int j = 0; j < kGradientSize; ++j) {
    const TColor color = calc.HTML2Color(table.entry(j));
    gradient.colors[static_cast<std::size_t>(j)] = {static_cast<int>(color & 0xFF),
                                                    static_cast<int>((color >> 8) & 0xFF),
                                                    static_cast<int>((color >> 16) & 0xFF)};
  }
  gradient.stops = placeStops(tableColor(calc.Edit1.text()), calc.gradientOptions.stops,
                              tableColor(calc.Edit2.text()));
  gradient.space = calc.gradientOptions.space;
  gradient.vertical = vertical;
  return gradient;
}

}  // namespace

std::string stylesheetText(const TCalc& calc, std::string_view className, bool vertical) {
  return buildStylesheet(className, gradientOf(calc, vertical));
}

void runCssJob(TCalc& calc, const CommandLine& args) {
  // As in every job, a code that is not hexadecimal stays in its edit; the run reports it.
  for (auto [edit, index] : {std::pair{&calc.Edit1, 1}, std::pair{&calc.Edit2, 2}}) {
    try {
      edit->setText(args.paramStr(static_cast<std::size_t>(index)));
    } catch (const PlatformError&) {
    }
  }
  calc.BatchMode = BatchJob::Stylesheet;
  try {
    calc.BitBtn1Click();
    const std::string& fileName = args.paramStr(3);
    const bool vertical = asciiLowerCase(args.paramStr(4)) == "v";
    replaceFile(fileName, stylesheetText(calc, cssClassName(fileName), vertical));
  } catch (const std::exception& error) {
    calc.application().showException(error);
  }
}

}  // namespace tintaro
