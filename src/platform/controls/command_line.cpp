#include "platform/controls/command_line.h"

#include <utility>

namespace tintaro {

CommandLine::CommandLine(int argc, const char* const* argv) {
  for (int i = 0; i < argc; ++i) {
    if (i == 0 || (argv[i] != nullptr && argv[i][0] != '\0')) {
      m_arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
  }
}

CommandLine::CommandLine(std::vector<std::string> arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i == 0 || !arguments[i].empty()) {
      m_arguments.push_back(std::move(arguments[i]));
    }
  }
}

const std::string& CommandLine::paramStr(std::size_t index) const {
  static const std::string empty;
  return index < m_arguments.size() ? m_arguments[index] : empty;
}

}  // namespace tintaro
