#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tintaro {

// The process's arguments as the program sees them: position 0 is the program itself, empty
// arguments are dropped before the positions are counted, and every position after the last
// argument reads as the empty text.
class CommandLine {
 public:
  CommandLine() = default;
  CommandLine(int argc, const char* const* argv);
  explicit CommandLine(std::vector<std::string> arguments);

  const std::string& paramStr(std::size_t index) const;
  std::size_t paramCount() const { return m_arguments.empty() ? 0 : m_arguments.size() - 1; }

  // Every argument as typed, the empty ones too, with the program at 0: for the options, whose
  // values may be empty by mistake and whose errors count the arguments as the user does.
  const std::vector<std::string>& typedArguments() const { return m_typed; }

 private:
  std::vector<std::string> m_arguments;
  std::vector<std::string> m_typed;
};

}  // namespace tintaro
