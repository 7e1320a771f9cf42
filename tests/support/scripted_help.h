#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/window_system.h"

namespace tintaro::test {

// A help viewer for tests: records every command and answers with `succeeds`.
class ScriptedHelp : public HelpViewer {
 public:
  struct Request {
    Form* owner;
    std::string file;
    HelpCommand command;
    std::string data;
  };

  bool help(Form* owner, const std::string& helpFile, HelpCommand command,
            std::string_view data) override {
    requests.push_back({owner, helpFile, command, std::string(data)});
    return succeeds;
  }

  std::vector<Request> requests;
  bool succeeds = true;
};

}  // namespace tintaro::test
