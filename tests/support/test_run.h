#pragma once

// What every test program runs its cases with (support/test_main.cpp, and the window tests'
// own main()), so that a green run means that the cases ran. CTest counts a test program that
// ends well as passed, however many of its cases skipped.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string_view>

namespace tintaro::test {

// The cases that truly need root (another user's file, a link planted by another user) are in
// suites whose names end in "AsRootTest", and only those: CTest gives them the label "root"
// (cmake/list_gtest_suites.cmake). Their fixtures derive from this one, so that as any other
// user each case skips; its CTest test then reports itself skipped, not passed.
class AsRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::getuid() != 0) {
      GTEST_SKIP() << "needs root (a suite of the CTest label \"root\")";
    }
  }
};

// Whether the suite `name` (with a parameterised suite's "Prefix/") is one of those.
bool isRootSuite(std::string_view name);

// The exit status of a run whose cases were all root suites' and all skipped, which CTest takes
// for a skipped test (SKIP_RETURN_CODE).
constexpr int kSkippedExitCode = 77;

// RUN_ALL_TESTS(), to be called after ::testing::InitGoogleTest, under three rules:
// - a case outside the root suites that skips fails instead, and so does a disabled case;
// - a run of nothing but root suites' cases that all skipped ends with kSkippedExitCode;
// - a run that was given a filter and found no case to run fails.
int runAllTests();

// Registers the case `suite`.`name` only when `wanted`, for a case that only a run made for it
// can do (the run on an X server, a child process a test starts): every other run has no such
// case, instead of skipping it. `Case` derives from `Fixture`, the fixture of the suite's other
// cases, and defines TestBody(). Call it to initialise a namespace-scope constant, so that the
// case is registered before main(), as TEST_F registers its cases.
template <typename Fixture, typename Case>
bool registerCaseIf(bool wanted, const char* suite, const char* name, const char* file, int line) {
  if (wanted) {
    ::testing::RegisterTest(suite, name, nullptr, nullptr, file, line,
                            []() -> Fixture* { return new Case; });
  }
  return wanted;
}

}  // namespace tintaro::test
