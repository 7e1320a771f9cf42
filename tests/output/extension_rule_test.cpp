/*
 * Checks withExtension: a name keeps its form when any known extension appears anywhere in it,
 * ignoring ASCII case, and otherwise gets the appended one.
 */
#include "output/extension_rule.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tintaro {
namespace {

struct ExtensionCase {
  const char* name;
  const char* input;
  bool picture;
  const char* appended;  // extension the caller would append
  const char* expected;
};

class ExtensionRuleTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(ExtensionRuleTest, AppendsOnlyWhenNoKnownExtensionAppearsAnywhere) {
  const auto& c = GetParam();
  // Pictures know ".jpg", ".jpeg" and ".bmp"; scripts know only ".js".
  const std::string result = c.picture
                                 ? withExtension(c.input, {".jpg", ".jpeg", ".bmp"}, c.appended)
                                 : withExtension(c.input, {".js"}, c.appended);
  EXPECT_EQ(result, c.expected);
}

// Matching is by substring, so "farben.json" and the folder "alt.js" both count as having ".js",
// and ".png" counts as unknown for pictures.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtensionRuleTest,
    ::testing::Values(
        ExtensionCase{"ScriptPlain", "/web/farben", false, ".js", "/web/farben.js"},
        ExtensionCase{"ScriptUpper", "/web/farben.JS", false, ".js", "/web/farben.JS"},
        ExtensionCase{"ScriptLonger", "/web/farben.json", false, ".js", "/web/farben.json"},
        ExtensionCase{"ScriptInFolder", "/web/alt.js/farben", false, ".js", "/web/alt.js/farben"},
        ExtensionCase{"PictureBmp", "bild", true, ".bmp", "bild.bmp"},
        ExtensionCase{"PictureOther", "bild.png", true, ".jpg", "bild.png.jpg"},
        ExtensionCase{"PictureJpeg", "BILD.JPEG", true, ".jpg", "BILD.JPEG"},
        ExtensionCase{"PictureInFolder", "/a.bmp/bild", true, ".jpg", "/a.bmp/bild"},
        ExtensionCase{"NonAsciiNotFolded", "b\xC3\x84.JS", false, ".js", "b\xC3\x84.JS"}),
    test::CaseName());

}  // namespace
}  // namespace tintaro
