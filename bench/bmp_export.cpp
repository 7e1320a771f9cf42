// Exports a gradient bitmap through the program's own path: the controls are set as a user
// would, the Start handler runs the generation and, in batch mode, the picture export.
// The command line has no bitmap job, so this is the way to time one, and the way to get the
// program's lossless picture of a gradient with options (scripts/compare_css_chromium).
// Usage: bmp_export W H out.bmp [h|v [OPTION...] [FIRST SECOND]]
// Without codes the gradient runs from FF0000 to 0000FF; OPTION is --in or --stop as for
// tintaro.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/controls/application.h"
#include "platform/system/stderr_messages.h"
#include "ui/job_options.h"
#include "ui/unit1.h"

int main(int argc, char** argv) {
  const bool vertical = argc >= 5 && std::strcmp(argv[4], "v") == 0;
  if (argc < 4 || (argc >= 5 && !vertical && std::strcmp(argv[4], "h") != 0)) {
    std::fprintf(stderr, "usage: bmp_export W H out.bmp [h|v [OPTION...] [FIRST SECOND]]\n");
    return 2;
  }
  std::vector<std::string> rest{"bmp_export"};
  for (int i = 5; i < argc; ++i) {
    rest.emplace_back(argv[i]);
  }
  const tintaro::JobOptions options = tintaro::takeJobOptions(tintaro::CommandLine(rest));
  if (!options.error.empty()) {
    std::fprintf(stderr, "bmp_export: %s\n", options.error.c_str());
    return 2;
  }
  const bool codesGiven = options.arguments.paramCount() >= 2;
  tintaro::StderrMessages messages("bmp_export");
  tintaro::Application application(messages, tintaro::CommandLine());
  tintaro::TCalc calc(application);
  try {
    calc.Edit1.setText(codesGiven ? options.arguments.paramStr(1) : "FF0000");
    calc.Edit2.setText(codesGiven ? options.arguments.paramStr(2) : "0000FF");
    calc.gradientOptions = options.gradient;
    // Switching the orientation exchanges the sizes, so the sizes come after it.
    if (vertical) {
      calc.RadioButton2.check();
    }
    calc.SpinEdit2.setValue(std::strtol(argv[1], nullptr, 10));
    calc.SpinEdit3.setValue(std::strtol(argv[2], nullptr, 10));
    calc.SavePictureDialog1.setFileName(argv[3]);
    calc.SavePictureDialog1.setFilterIndex(2);
    calc.BatchMode = tintaro::BatchJob::Picture;
    calc.BitBtn1Click();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bmp_export: %s\n", error.what());
    return 1;
  }
  return 0;
}
