// The main() of the test programs, in place of GoogleTest's own: the same run, under the rules
// of support/test_run.h.
#include <gtest/gtest.h>

#include "support/test_run.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return tintaro::test::runAllTests();
}
