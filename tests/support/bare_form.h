#pragma once

#include <utility>

#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "support/scripted_messages.h"

namespace tintaro::test {

// An application with scripted message boxes and an empty form, for testing controls alone.
struct BareForm {
  explicit BareForm(CommandLine commandLine = {}) : application(messages, std::move(commandLine)) {
    application.setTitle("Tintaro - Farbverlaufsrechner");
  }
  ScriptedMessages messages;
  Application application;
  Form form{application};
};

}  // namespace tintaro::test
