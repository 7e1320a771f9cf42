/*
 * Checks that cssStopList turns named colour stops into the stop part of a CSS gradient argument,
 * led by a comma, writing a stop's percentage only where the browser's own placement would put the
 * stop elsewhere. The browser puts the first and last stops at 0% and 100% and spreads unwritten
 * ones evenly between written neighbours, so evenly spaced stops need no positions at all.
 */
#include "output/stylesheet_stops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"

namespace tintaro {
namespace {

struct StopListCase {
  const char* name;
  std::vector<double> places;  // hundredths of a percent
  std::string text;
};

class CssStopListTest : public ::testing::TestWithParam<StopListCase> {};

TEST_P(CssStopListTest, WritesOnlyThePositionsTheBrowserNeeds) {
  std::vector<CssStop> stops;
  for (std::size_t i = 0; i < GetParam().places.size(); ++i) {
    // Stop i is named 'a' + i, so the expected text shows which stop carries which position.
    stops.push_back({std::string(1, static_cast<char>('a' + i)), GetParam().places[i]});
  }
  EXPECT_EQ(cssStopList(stops), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CssStopListTest,
    ::testing::Values(
        StopListCase{"EndsOnly", {0, 10000}, ", a, b"},
        StopListCase{"OwnPosition", {0, 3000, 10000}, ", a, b 30%, c"},
        StopListCase{"MiddleIsTheDefault", {0, 5000, 10000}, ", a, b, c"},
        StopListCase{"EvenThirdsNeedNone", {0, 10000.0 / 3, 20000.0 / 3, 10000}, ", a, b, c, d"},
        StopListCase{
            "SpreadAfterAWrittenOne", {0, 2000, 5000, 7500, 10000}, ", a, b 20%, c 50%, d, e"},
        StopListCase{
            "SpreadBeforeAWrittenOne", {0, 2500, 5000, 6000, 10000}, ", a, b, c 50%, d 60%, e"},
        StopListCase{"OneDecimal", {0, 1250, 10000}, ", a, b 12.5%, c"},
        StopListCase{"TwoDecimalsAtMost", {0, 3333.3, 10000}, ", a, b 33.33%, c"},
        StopListCase{"SmallestStep", {0, 1, 10000}, ", a, b 0.01%, c"},
        StopListCase{"RoundedUpToTheEnd", {0, 9999.9, 10000}, ", a, b 100%, c"},
        StopListCase{"HardEdge", {0, 5000, 5000, 10000}, ", a, b 50%, c 50%, d"},
        StopListCase{"HardEdgeAtTheStart", {0, 0, 10000}, ", a, b 0%, c"},
        StopListCase{"HardEdgeAtTheEnd", {0, 10000, 10000}, ", a, b 100%, c"},
        StopListCase{"ThreeAtOnePlace", {0, 4000, 4000, 4000, 10000}, ", a, b 40%, c, d 40%, e"},
        StopListCase{"LineAwayFromTheEnds", {1000, 9000}, ", a 10%, b 90%"}),
    test::CaseName());

}  // namespace
}  // namespace tintaro
