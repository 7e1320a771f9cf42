#pragma once

#include <string>
#include <vector>

#include "platform/application.h"
#include "support/scripted_messages.h"
#include "ui/unit1.h"

namespace tintaro::test {

// A main window with scripted message boxes, made as the program makes it, for a command
// line of `arguments` (without the program name).
struct FormFixture {
  explicit FormFixture(std::vector<std::string> arguments = {})
      : application(messages, commandLine(std::move(arguments))), calc(application) {
    application.setTitle("Tintaro - Farbverlaufsrechner");
  }

  static CommandLine commandLine(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "tintaro");
    return CommandLine(std::move(arguments));
  }

  ScriptedMessages messages;
  Application application;
  TCalc calc;
};

}  // namespace tintaro::test
