#include "platform/base/ascii.h"

#include <gtest/gtest.h>

namespace tintaro {
namespace {

TEST(AsciiLowerCaseTest, FoldsOnlyAToZ) {
  EXPECT_EQ(asciiLowerCase("AbZ\xC3\x84[@"), "abz\xC3\x84[@");
}

}  // namespace
}  // namespace tintaro
