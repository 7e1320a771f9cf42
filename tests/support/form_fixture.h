#pragma once

#include <exception>
#include <string>
#include <vector>

#include "platform/controls/application.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_help.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "ui/application_setup.h"
#include "ui/unit1.h"

namespace tintaro::test {

// A main window with scripted message boxes, dialogs and help viewer, made as the program
// makes it, for a command line of `arguments` (without the program name). Its settings file
// lies in a folder of its own and does not exist until something writes it.
struct FormFixture {
  explicit FormFixture(std::vector<std::string> arguments = {})
      : application(messages, commandLine(std::move(arguments))), calc(application) {
    setUpApplication(application, settingsFile());
    application.setDialogs(&dialogs);
    application.setHelpViewer(&help);
    application.setClipboard(&clipboard);
  }

  std::string settingsFile() const { return settingsDir.file("Tintaro.reg"); }

  // Runs the creation handler as the start-up does; returns the message of the error that
  // leaves it, or the empty text.
  std::string create() {
    try {
      calc.FormCreate();
    } catch (const std::exception& error) {
      return error.what();
    }
    return {};
  }

  static CommandLine commandLine(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "tintaro");
    return CommandLine(std::move(arguments));
  }

  TempDir settingsDir;
  ScriptedMessages messages;
  ScriptedDialogs dialogs;
  ScriptedHelp help;
  ScriptedClipboard clipboard;
  Application application;
  TCalc calc;
};

}  // namespace tintaro::test
