#include "output/picture_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace tintaro {
namespace {

// The first row is fetched whatever its key, 0 included; after that only a change of key
// fetches, also a change back to a key seen before.
TEST(LastRowKeyTest, RepeatsOnlyTheKeyJustBefore) {
  const std::vector<int> keys = {0, 0, 1, 1, 1, 0, 7, 0};
  const std::vector<bool> expected = {false, true, false, true, true, false, false, false};
  LastRowKey last;
  std::vector<bool> repeats;
  for (const int key : keys) {
    repeats.push_back(last.repeats(key));
  }
  EXPECT_EQ(repeats, expected);
}

}  // namespace
}  // namespace tintaro
