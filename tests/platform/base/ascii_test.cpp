#include "platform/base/ascii.h"

#include <gtest/gtest.h>

namespace tintaro {
namespace {

TEST(AsciiLowerCaseTest, FoldsOnlyAToZ) {
  EXPECT_EQ(asciiLowerCase("AbZ\xC3\x84[@"), "abz\xC3\x84[@");
}

// The characters around the letters' ranges, and a byte past ASCII, stay as they are.
TEST(AsciiLetterTest, FoldsEachLetterAndNothingElse) {
  for (const char c : {'@', '[', '`', '{', '0', '\xC3'}) {
    EXPECT_EQ(asciiLower(c), c) << static_cast<int>(c);
    EXPECT_EQ(asciiUpper(c), c) << static_cast<int>(c);
  }
  EXPECT_EQ(asciiLower('A'), 'a');
  EXPECT_EQ(asciiLower('Z'), 'z');
  EXPECT_EQ(asciiUpper('a'), 'A');
  EXPECT_EQ(asciiUpper('z'), 'Z');
  EXPECT_EQ(asciiLower('a'), 'a');
  EXPECT_EQ(asciiUpper('Z'), 'Z');
}

}  // namespace
}  // namespace tintaro
