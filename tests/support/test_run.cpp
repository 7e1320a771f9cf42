/*
 * Puts stricter rules on a GoogleTest run. A listener placed ahead of the default result printer
 * turns skips outside root suites into failures. After RUN_ALL_TESTS, the run's totals decide
 * whether disabled cases, a filter that matched nothing, or a run of nothing but skipped root
 * cases change the exit status.
 */
#include "support/test_run.h"

#include <cstdio>
#include <string>

namespace tintaro::test {
namespace {

// Turns a case's skip into its failure once the case has ended, outside the root suites. It
// must hear of the end before the result printer does, which then reports the case as failed.
class SkipsFail : public ::testing::EmptyTestEventListener {
 public:
  // The failure is reported at the file and line of the first skip when GoogleTest recorded one,
  // otherwise at the case's own declaration.
  void OnTestEnd(const ::testing::TestInfo& info) override {
    if (info.result()->Skipped() && !isRootSuite(info.test_suite_name())) {
      const ::testing::TestPartResult* skip = firstSkip(*info.result());
      const char* file = skip != nullptr ? skip->file_name() : nullptr;
      ADD_FAILURE_AT(file != nullptr ? file : info.file(),
                     file != nullptr ? skip->line_number() : info.line())
          << "Only the cases of a root suite (a name that ends in AsRootTest) may skip; this "
             "one skipped: "
          << (skip != nullptr ? skip->message() : "");
    }
  }

 private:
  // Returns the first skipped part of the result, or null when there is none.
  static const ::testing::TestPartResult* firstSkip(const ::testing::TestResult& result) {
    for (int i = 0; i < result.total_part_count(); ++i) {
      if (result.GetTestPartResult(i).skipped()) {
        return &result.GetTestPartResult(i);
      }
    }
    return nullptr;
  }
};

// Whether every case that ran is a root suite's and skipped; false when none ran.
bool onlyRootSuitesSkipped(const ::testing::UnitTest& unit) {
  // Only cases selected to run count. The first non-root or non-skipped one decides false: three
  // skipped root cases give true, and no selected cases give false.
  int ran = 0;
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const ::testing::TestInfo& info = *suite.GetTestInfo(j);
      if (!info.should_run()) {
        continue;
      }
      ++ran;
      if (!isRootSuite(suite.name()) || !info.result()->Skipped()) {
        return false;
      }
    }
  }
  return ran > 0;
}

}  // namespace

bool isRootSuite(std::string_view name) {
  // A suffix test, so a parameterised suite "Prefix/FooAsRootTest" also matches.
  return name.ends_with("AsRootTest");
}

int runAllTests() {
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
  listeners.Append(new SkipsFail);
  if (printer != nullptr) {
    listeners.Append(printer);
  }
  const int result = RUN_ALL_TESTS();
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  // A failing run, or a run that only lists the tests, keeps GoogleTest's own status.
  if (result != 0 || GTEST_FLAG_GET(list_tests)) {
    return result;
  }
  // Disabled cases fail the run even when every other case passed.
  if (unit.reportable_disabled_test_count() > 0) {
    std::fprintf(stderr, "%d case(s) disabled: a case that cannot run here must not exist here.\n",
                 unit.reportable_disabled_test_count());
    return 1;
  }
  // "*" is the default filter, so this catches only an explicit filter, such as
  // --gtest_filter=Foo.* with no suite Foo.
  if (unit.test_to_run_count() == 0 && GTEST_FLAG_GET(filter) != std::string("*")) {
    std::fprintf(stderr, "No case matches the filter %s.\n", GTEST_FLAG_GET(filter).c_str());
    return 1;
  }
  // Checked last, after the run has already passed the other rules.
  if (onlyRootSuitesSkipped(unit)) {
    std::fprintf(stderr, "Every case needs root: skipped.\n");
    return kSkippedExitCode;
  }
  return 0;
}

}  // namespace tintaro::test
