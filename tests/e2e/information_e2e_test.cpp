#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/run_tintaro.h"
#include "support/usage_text.h"

namespace tintaro {
namespace {

struct InformationCase {
  std::string name;
  std::vector<std::string> arguments;
  int exitCode;
  std::string output;  // standard output, exactly
};

class InformationTest : public ::testing::TestWithParam<InformationCase> {};

// Without a display, so that a command line that is no request for information shows what it
// does instead: it wants the window.
TEST_P(InformationTest, AnswersOnStandardOutputWithoutAWindow) {
  const InformationCase& c = GetParam();
  const auto result = test::runTintaro(c.arguments, {.withoutDisplay = true});
  EXPECT_EQ(result.exitCode, c.exitCode);
  EXPECT_EQ(result.output, c.output);
  if (c.exitCode == 0) {
    EXPECT_EQ(result.errors, "");
  }
}

// The usage first: --help is no error, so no line says the parameters were wrong.
const std::string kHelp = test::kCommandLineUsage + "\n";

INSTANTIATE_TEST_SUITE_P(
    Requests, InformationTest,
    ::testing::Values(InformationCase{"Help", {"--help"}, 0, kHelp},
                      InformationCase{"Version", {"--version"}, 0, "tintaro 0.1.0\n"},
                      // Only alone: otherwise the arguments keep their usual meaning.
                      InformationCase{"HelpWithMore", {"--help", "x"}, 2, ""},
                      InformationCase{"CaseMatters", {"--HELP"}, 2, ""}),
    test::CaseName());

}  // namespace
}  // namespace tintaro
