#include "app/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "ui/batch_jobs.h"

namespace tintaro {
namespace {

int run(std::vector<std::string> arguments, test::ScriptedMessages& messages) {
  arguments.insert(arguments.begin(), "tintaro");
  return runTintaro(CommandLine(std::move(arguments)), messages);
}

TEST(StartupTest, FinishedJobExitsZeroQuietly) {
  test::TempDir dir;
  test::ScriptedMessages messages;
  EXPECT_EQ(run({"FF0000", "0000FF", dir.file("a.js")}, messages), kExitSuccess);
  EXPECT_TRUE(messages.reports.empty());
  EXPECT_TRUE(messages.errorBoxes.empty());
  EXPECT_EQ(dir.listing(), "a.js");
}

TEST(StartupTest, FailedJobReportsUnderTheTitleAndExitsOne) {
  test::TempDir dir;
  test::ScriptedMessages messages;
  EXPECT_EQ(run({"FF0000", "0000FF", dir.file("x/a.js")}, messages), kExitJobFailed);
  ASSERT_EQ(messages.reports.size(), 1u);
  EXPECT_EQ(messages.reports[0].caption, "Tintaro - Farbverlaufsrechner");
}

// Without a window to show, a start that would show it says how the program is used.
TEST(StartupTest, StartsWithoutAJobShowTheUsage) {
  for (const auto& arguments : {std::vector<std::string>{}, std::vector<std::string>{"x"}}) {
    test::ScriptedMessages messages;
    EXPECT_EQ(run(arguments, messages), kExitUsage);
    ASSERT_EQ(messages.errorBoxes.size(), 1u);
    EXPECT_EQ(messages.errorBoxes[0], kUsageMessage);
  }
}

}  // namespace
}  // namespace tintaro
