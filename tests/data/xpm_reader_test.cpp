/*
 * Tests the XPM reader the picture checks depend on. One well-formed picture is parsed and read
 * back pixel by pixel. Then each malformed text in a table must make parseXpm throw a
 * runtime_error whose message holds the expected part. Every bad text is parsed under the name
 * "bad.xpm", so a message can be matched from its file:line prefix.
 */
#include "support/xpm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/case_name.h"

namespace tintaro {
namespace {

using test::parseXpm;
using test::XpmPicture;
using ::testing::HasSubstr;

// The picture checks trust this reader; a reader that shifted rows or accepted a ragged file
// would let a broken picture through.
TEST(XpmReader, ReadsKeysRowsAndTransparencyPastComments) {
  // The comment line holds a quoted string of its own. If the reader counted it as a string, every
  // row would shift by one and the checks below would fail.
  const XpmPicture picture = parseXpm(
      "/* XPM */\n"
      "static const char* p[] = {\n"
      "/* \"a quoted comment\" */\n"
      "\"3 2 3 1 0 0\",\n"
      "\". c None\",\n"
      "\"# c #000000\",\n"
      "\"r c #ff0000\",\n"
      "\".#r\",\n"
      "\"r#.\"};\n",
      "p.xpm");
  // The header "3 2 3 1 0 0" gives width 3 and height 2 and carries two extra trailing numbers,
  // which are accepted here. A single fifth number is rejected in the table below.
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.height, 2);
  // colourAt takes the column first. In row 0 ".#r", '.' is None, '#' is #000000 and 'r' is
  // #ff0000. The lower-case hex comes back exactly as it was written.
  EXPECT_EQ(picture.colourAt(0, 0), "None");
  EXPECT_EQ(picture.colourAt(1, 0), "#000000");
  EXPECT_EQ(picture.colourAt(2, 0), "#ff0000");
  EXPECT_EQ(picture.colourAt(0, 1), "#ff0000");
  EXPECT_EQ(picture.colourAt(2, 1), "None");
}

// The message only has to be a substring, so some cases check no more than the file:line prefix.
struct BadXpmCase {
  const char* name;
  const char* text;
  const char* message;
};

class XpmReaderRejects : public ::testing::TestWithParam<BadXpmCase> {};

// Only runtime_error is caught. Any other exception escapes and fails the test, and so does a
// parse that returns.
TEST_P(XpmReaderRejects, NamingFileLineAndValue) {
  try {
    parseXpm(GetParam().text, "bad.xpm");
    FAIL() << "accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XpmReaderRejects,
    ::testing::Values(BadXpmCase{"NoStrings", "/* XPM */ nothing", "bad.xpm:1: no XPM header"},
                      BadXpmCase{"HeaderWithWord", "\"2 1 1 1 XPMEXT\"\n\". c None\"\n\"..\"",
                                 "bad.xpm:1: bad XPM header \"2 1 1 1 XPMEXT\""},
                      BadXpmCase{"HeaderWithOneExtraNumber", "\"2 1 1 1 5\"\n\". c None\"\n\"..\"",
                                 "bad.xpm:1: bad XPM header"},
                      BadXpmCase{"ZeroWidth", "\"0 1 1 1\"\n\". c None\"\n\"\"",
                                 "bad.xpm:1: bad XPM header"},
                      BadXpmCase{"TwoCharsPerPixel", "\"1 1 1 2\"\n\".. c None\"\n\"..\"",
                                 "bad.xpm:1: only one character per pixel"},
                      BadXpmCase{"MissingRow", "\"2 2 1 1\"\n\". c None\"\n\"..\"",
                                 "bad.xpm:3: expected 4 strings, found 3"},
                      BadXpmCase{"ExtraRow", "\"2 1 1 1\"\n\". c None\"\n\"..\"\n\"..\"",
                                 "bad.xpm:4: expected 3 strings, found 4"},
                      BadXpmCase{"ShortRow", "\"2 2 1 1\"\n\". c None\"\n\"..\"\n\".\"",
                                 "bad.xpm:4: row is not 2 pixels wide \".\""},
                      BadXpmCase{"UndefinedKey", "\"2 1 1 1\"\n\". c None\"\n\".x\"",
                                 "bad.xpm:3: undefined key \"x\""},
                      BadXpmCase{"KeyTwice", "\"1 1 2 1\"\n\". c None\"\n\". c #000000\"\n\".\"",
                                 "bad.xpm:3: key defined twice \".\""},
                      BadXpmCase{"ShortHex", "\"1 1 1 1\"\n\". c #80800\"\n\".\"",
                                 "bad.xpm:2: bad colour entry \". c #80800\""},
                      BadXpmCase{"ColourName", "\"1 1 1 1\"\n\". c olive\"\n\".\"",
                                 "bad.xpm:2: bad colour entry"},
                      BadXpmCase{"MonoContextOnly", "\"1 1 1 1\"\n\". m #000000\"\n\".\"",
                                 "bad.xpm:2: bad colour entry"},
                      BadXpmCase{"UnterminatedString", "\"1 1 1 1\"\n\". c None\n\".\"",
                                 "bad.xpm:2: unterminated string"}),
    test::CaseName());

}  // namespace
}  // namespace tintaro
