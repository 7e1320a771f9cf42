/*
 * Checks the conversion between colour codes and TColor values in both directions. html2Color
 * fills a short code on the left with zeros to six characters and reads only the first six. It
 * puts the code's first pair in the lowest byte, so the pairs come out reversed, and unreadable
 * text raises ConvertError. color2Html writes the bytes back lowest first as upper-case digits and
 * resolves system colours to their plain values.
 */
#include "gradient/color_codes.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/errors.h"

namespace tintaro {
namespace {

struct ToColorCase {
  const char* name;
  const char* code;
  TColor value;
};

class Html2ColorTest : public ::testing::TestWithParam<ToColorCase> {};

TEST_P(Html2ColorTest, Converts) {
  EXPECT_EQ(html2Color(GetParam().code), GetParam().value);
}

// Traced: "abc" is filled to "000abc", whose pairs 00, 0a, bc reversed give 0xBC0A00; "F" becomes
// "00000F" and so 0x0F0000.
INSTANTIATE_TEST_SUITE_P(Cases, Html2ColorTest,
                         ::testing::Values(ToColorCase{"Empty", "", 0x000000},
                                           ToColorCase{"OneDigitIsBlue", "F", 0x0F0000},
                                           ToColorCase{"ShortFilledLeft", "abc", 0xBC0A00},
                                           ToColorCase{"Red", "FF0000", 0x0000FF},
                                           ToColorCase{"LowerCase", "ff8000", 0x0080FF},
                                           ToColorCase{"SeventhIgnored", "FF00001", 0x0000FF},
                                           ToColorCase{"TrailingJunkIgnored", "FF0000zz", 0x0000FF},
                                           ToColorCase{"White", "FFFFFF", 0xFFFFFF}),
                         test::CaseName());

struct BadCodeCase {
  const char* name;
  const char* code;
  const char* message;
};

class Html2ColorErrorTest : public ::testing::TestWithParam<BadCodeCase> {};

// The message names the rearranged text, so the bad character shows in blue-green-red order.
TEST_P(Html2ColorErrorTest, NamesTheRearrangedCode) {
  try {
    html2Color(GetParam().code);
    FAIL() << "no error for " << GetParam().code;
  } catch (const ConvertError& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
}

// The message shows "$00" followed by the pairs in reverse: "12345G" splits into 12, 34, 5G and is
// read as $005G3412.
INSTANTIATE_TEST_SUITE_P(
    Cases, Html2ColorErrorTest,
    ::testing::Values(
        BadCodeCase{"NonHex", "GG0000", "'$000000GG' ist kein gültiger Integerwert"},
        BadCodeCase{"LastDigit", "12345G", "'$005G3412' ist kein gültiger Integerwert"},
        BadCodeCase{"LeadingBlank", " FF000", "'$0000F0 F' ist kein gültiger Integerwert"},
        BadCodeCase{"Sign", "-10000", "'$000000-1' ist kein gültiger Integerwert"}),
    test::CaseName());

TEST(Color2HtmlTest, WritesSixUpperCaseDigitsInCodeOrder) {
  EXPECT_EQ(color2Html(0xFF8000), "0080FF");
  EXPECT_EQ(color2Html(0xBC0A00), "000ABC");
  EXPECT_EQ(color2Html(0), "000000");
}

TEST(Color2HtmlTest, SystemColourBecomesItsPlainColour) {
  EXPECT_EQ(color2Html(clWindow), "FFFFFF");
}

TEST(ColorCodesTest, RoundTripsPlainColours) {
  // The step 0x010307 changes all three bytes at once and gives 254 colours from 0 up to 0xFFFFFF.
  for (TColor v = 0; v <= 0xFFFFFF; v += 0x010307) {
    ASSERT_EQ(html2Color(color2Html(v)), v);
  }
  EXPECT_EQ(color2Html(html2Color("ff8000")), "FF8000");
  // A short code does not come back as typed: it returns filled on the left to six digits.
  EXPECT_EQ(color2Html(html2Color("abc")), "000ABC");
}

}  // namespace
}  // namespace tintaro
