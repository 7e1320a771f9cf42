/*
 * Checks that CommandLine, built from a vector of strings or from argc and argv, keeps the program
 * name at position 0, drops empty arguments but keeps ones made of spaces, and reads an empty
 * string past the last position. Each ArgumentsCase runs through both constructors with the same
 * expectPositions check.
 */
#include "platform/controls/command_line.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace tintaro {
namespace {

struct ArgumentsCase {
  const char* name;
  std::vector<std::string> arguments;  // as the process receives them, program first
  std::vector<std::string> positions;  // what paramStr reads from position 0 on
};

class CommandLineTest : public ::testing::TestWithParam<ArgumentsCase> {};

void expectPositions(const CommandLine& line, const std::vector<std::string>& positions) {
  // paramCount leaves out the program at position 0. For example, {"tintaro", "/a", "b.js"} gives
  // 2. Every case has at least the program, so size() - 1 cannot wrap.
  EXPECT_EQ(line.paramCount(), positions.size() - 1);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    EXPECT_EQ(line.paramStr(i), positions[i]) << "position " << i;
  }
  // Reading just past the end, or far past it, gives an empty string rather than failing.
  EXPECT_EQ(line.paramStr(positions.size()), "");
  EXPECT_EQ(line.paramStr(positions.size() + 1000), "");
}

TEST_P(CommandLineTest, FromStrings) {
  expectPositions(CommandLine(GetParam().arguments), GetParam().positions);
}

TEST_P(CommandLineTest, FromArgv) {
  // The pointers borrow the parameter's strings, which live for the whole test, so they stay valid
  // while the CommandLine below is built.
  std::vector<const char*> argv;
  for (const auto& argument : GetParam().arguments) {
    argv.push_back(argument.c_str());
  }
  expectPositions(CommandLine(static_cast<int>(argv.size()), argv.data()), GetParam().positions);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        ArgumentsCase{"ProgramOnly", {"tintaro"}, {"tintaro"}},
        ArgumentsCase{"TwoArguments", {"tintaro", "/a", "b.js"}, {"tintaro", "/a", "b.js"}},
        ArgumentsCase{"EmptyArgumentsDropped",
                      {"tintaro", "", "/a", "", "", "b.js", ""},
                      {"tintaro", "/a", "b.js"}},
        ArgumentsCase{"OnlyEmptyArguments", {"tintaro", "", ""}, {"tintaro"}},
        ArgumentsCase{"SpaceIsNotEmpty", {"tintaro", " ", "x"}, {"tintaro", " ", "x"}}),
    test::CaseName());

// A default CommandLine has no program name either: the count is 0 and even position 0 reads
// empty.
TEST(CommandLineDefaultTest, HasNoArgumentsAndReadsEmpty) {
  const CommandLine line;
  EXPECT_EQ(line.paramCount(), 0u);
  EXPECT_EQ(line.paramStr(0), "");
  EXPECT_EQ(line.paramStr(1), "");
}

}  // namespace
}  // namespace tintaro
