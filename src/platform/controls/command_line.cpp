/*
 * Builds the two argument lists: the typed list keeps every argument, and the counted list drops
 * the empty ones except position 0.
 */
#include "platform/controls/command_line.h"

#include <utility>

namespace tintaro {

namespace {

std::vector<std::string> argumentsOf(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) {
    // A null argv entry becomes an empty argument, which the counted list then drops.
    arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
  }
  return arguments;
}

}  // namespace

CommandLine::CommandLine(int argc, const char* const* argv)
    : CommandLine(argumentsOf(argc, argv)) {}

CommandLine::CommandLine(std::vector<std::string> arguments) : m_typed(std::move(arguments)) {
  for (std::size_t i = 0; i < m_typed.size(); ++i) {
    // Example: {"prog", "", "a"} gives paramStr(1) == "a" and paramCount() 1.
    if (i == 0 || !m_typed[i].empty()) {
      m_arguments.push_back(m_typed[i]);
    }
  }
}

const std::string& CommandLine::paramStr(std::size_t index) const {
  static const std::string empty;
  return index < m_arguments.size() ? m_arguments[index] : empty;
}

}  // namespace tintaro
