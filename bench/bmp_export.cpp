// Exports a red-to-blue bitmap through the program's own path: the controls are set as a
// user would, the Start handler runs the generation and, in batch mode, the picture export.
// The command line has no bitmap job, so this is the way to time one.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/application.h"
#include "platform/stderr_messages.h"
#include "ui/unit1.h"

int main(int argc, char** argv) {
  const bool vertical = argc == 5 && std::strcmp(argv[4], "v") == 0;
  if ((argc != 4 && argc != 5) || (argc == 5 && !vertical && std::strcmp(argv[4], "h") != 0)) {
    std::fprintf(stderr, "usage: bmp_export W H out.bmp [h|v]\n");
    return 2;
  }
  tintaro::StderrMessages messages("bmp_export");
  tintaro::Application application(messages, tintaro::CommandLine());
  tintaro::TCalc calc(application);
  try {
    calc.Edit1.setText("FF0000");
    calc.Edit2.setText("0000FF");
    // Switching the orientation exchanges the sizes, so the sizes come after it.
    if (vertical) {
      calc.RadioButton2.check();
    }
    calc.SpinEdit2.setValue(std::strtol(argv[1], nullptr, 10));
    calc.SpinEdit3.setValue(std::strtol(argv[2], nullptr, 10));
    calc.SavePictureDialog1.setFileName(argv[3]);
    calc.SavePictureDialog1.setFilterIndex(2);
    calc.BatchMode = 1;
    calc.BitBtn1Click();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bmp_export: %s\n", error.what());
    return 1;
  }
  return 0;
}
