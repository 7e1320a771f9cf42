// A main window that opens on the settings file given, takes the values a user types and is
// closed: the save of a window's close with nothing else around it, for strace to record. The
// form is headless, as in the form's own tests, so no display or toolkit adds calls.
//
//   close_window SETTINGS COLOR_1 COLOR_2 VARNAME STEPS WIDTH
//
// Exits 0 when the window closed, 1 when the save failed (the reports on standard error).

#include <exception>
#include <iostream>
#include <string>

#include "platform/controls/application.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_help.h"
#include "support/scripted_messages.h"
#include "ui/application_setup.h"
#include "ui/unit1.h"

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "close_window SETTINGS COLOR_1 COLOR_2 VARNAME STEPS WIDTH\n";
    return 2;
  }
  tintaro::test::ScriptedMessages messages;
  tintaro::test::ScriptedDialogs dialogs;
  tintaro::test::ScriptedHelp help;
  tintaro::Application application(messages, tintaro::CommandLine({"tintaro"}));
  tintaro::setUpApplication(application, argv[1]);
  application.setDialogs(&dialogs);
  application.setHelpViewer(&help);
  tintaro::TCalc calc(application);
  try {
    calc.FormCreate();
  } catch (const std::exception& error) {
    std::cerr << "close_window: " << error.what() << '\n';
    return 1;
  }
  calc.Edit1.userSetText(argv[2]);
  calc.Edit2.userSetText(argv[3]);
  calc.Edit3.userSetText(argv[4]);
  calc.SpinEdit1.userSetText(argv[5]);
  calc.SpinEdit2.userSetText(argv[6]);
  const bool closed = calc.close();
  for (const auto& report : messages.reports) {
    std::cerr << "close_window: " << report.text << ' ' << report.systemReason << '\n';
  }
  return closed && messages.reports.empty() ? 0 : 1;
}
