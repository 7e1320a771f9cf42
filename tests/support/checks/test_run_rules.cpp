// Cases that break the test programs' rules on purpose (support/test_run.h), each run on its
// own by a CTest test that expects the program's verdict: a green run must mean that the cases
// ran.
#include <gtest/gtest.h>

#include "support/test_run.h"

namespace tintaro::test {
namespace {

TEST(RuleCheck, Passes) {
  EXPECT_EQ(1 + 1, 2);
}

// A skip outside the root suites must fail the run, or a case could stop testing unnoticed.
TEST(RuleCheck, Skips) {
  GTEST_SKIP() << "a skip outside a root suite";
}

class RuleCheckAsRootTest : public AsRootTest {};

// Run as root, this case runs; run by anyone else, it skips and the program exits with 77.
TEST_F(RuleCheckAsRootTest, RunsOnlyAsRoot) {
  EXPECT_EQ(::getuid(), 0u);
}

}  // namespace
}  // namespace tintaro::test
