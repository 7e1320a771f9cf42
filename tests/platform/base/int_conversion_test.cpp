/*
 * Checks reading 32-bit integers from text and writing them back. Decimal text may have leading
 * spaces and a sign. Hexadecimal takes a $, 0x or x prefix in either case, with no sign.
 * tryStrToInt returns an empty optional where strToInt throws a ConvertError quoting the whole
 * text. hexDigitValue and hexDigit convert single digits, and intToStr writes 64-bit values in
 * decimal.
 */
#include "platform/base/int_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/base/errors.h"
#include "support/case_name.h"

namespace tintaro {
namespace {

struct GoodCase {
  const char* name;
  const char* text;
  std::int32_t value;
};

class StrToIntGoodTest : public ::testing::TestWithParam<GoodCase> {};

// Each good text must pass both entry points with the same value.
TEST_P(StrToIntGoodTest, Converts) {
  const auto& c = GetParam();
  const auto tried = tryStrToInt(c.text);
  ASSERT_TRUE(tried.has_value()) << "'" << c.text << "'";
  EXPECT_EQ(*tried, c.value);
  EXPECT_EQ(strToInt(c.text), c.value);
}

// Decimal must fit the signed range exactly, while hexadecimal takes any 32-bit pattern and reads
// it as two's complement: $80000000 is the smallest value and $FFFFFFFF is -1. Leading zeros count
// toward neither limit, so twenty decimal digits or ten hex digits with zeros in front still
// parse.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToIntGoodTest,
    ::testing::Values(GoodCase{"Zero", "0", 0}, GoodCase{"Plain", "25", 25},
                      GoodCase{"LeadingSpaces", "   25", 25}, GoodCase{"Plus", "+7", 7},
                      GoodCase{"Minus", "-42", -42}, GoodCase{"MinusZero", "-0", 0},
                      GoodCase{"LeadingZeros", "00000000002147483647", 2147483647},
                      GoodCase{"Largest", "2147483647", std::numeric_limits<std::int32_t>::max()},
                      GoodCase{"Smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
                      GoodCase{"DollarUpper", "$FF", 255}, GoodCase{"DollarLower", "$ff", 255},
                      GoodCase{"DollarMixed", "$aB", 0xAB}, GoodCase{"ZeroXLower", "0x1f", 31},
                      GoodCase{"ZeroXUpper", "0X1F", 31}, GoodCase{"XLower", "x10", 16},
                      GoodCase{"XUpper", "X10", 16}, GoodCase{"SpacesBeforeHex", "  $10", 16},
                      GoodCase{"HexLargestPositive", "$7FFFFFFF", 2147483647},
                      GoodCase{"HexTopBitWraps", "$80000000",
                               std::numeric_limits<std::int32_t>::min()},
                      GoodCase{"HexAllOnesIsMinusOne", "$FFFFFFFF", -1},
                      GoodCase{"HexLeadingZerosBeyondEightDigits", "$0000000001", 1}),
    test::CaseName());

struct BadCase {
  const char* name;
  const char* text;
};

class StrToIntBadTest : public ::testing::TestWithParam<BadCase> {};

// Only spaces before the text are skipped. A trailing space, a tab, a sign combined with a hex
// prefix, or any character after the digits makes the whole text invalid.
TEST_P(StrToIntBadTest, FailsNamingTheWholeText) {
  const auto& c = GetParam();
  EXPECT_FALSE(tryStrToInt(c.text).has_value()) << "'" << c.text << "'";
  try {
    strToInt(c.text);
    FAIL() << "no error for '" << c.text << "'";
  } catch (const ConvertError& error) {
    // The message quotes the text exactly as passed, surrounding spaces included.
    EXPECT_EQ(std::string(error.what()),
              "'" + std::string(c.text) + "' ist kein gültiger Integerwert");
  }
}

// "$100000000" needs nine significant hex digits, one more than 32 bits hold, so it fails even
// though eight-digit patterns wrap. Texts made only of a sign or a prefix fail because no digit
// follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToIntBadTest,
    ::testing::Values(
        BadCase{"Empty", ""}, BadCase{"OnlySpaces", "   "}, BadCase{"TrailingSpace", "25 "},
        BadCase{"SpacesAround", " 25 "}, BadCase{"SpaceInside", "2 5"}, BadCase{"Tab", "\t5"},
        BadCase{"Letters", "abc"}, BadCase{"TrailingLetter", "12a"}, BadCase{"OnlyMinus", "-"},
        BadCase{"OnlyPlus", "+"}, BadCase{"DoubleSign", "--1"}, BadCase{"SpaceAfterSign", "- 1"},
        BadCase{"AboveLargest", "2147483648"}, BadCase{"BelowSmallest", "-2147483649"},
        BadCase{"FarTooLarge", "99999999999999999999"}, BadCase{"DecimalPoint", "1.5"},
        BadCase{"OnlyDollar", "$"}, BadCase{"OnlyZeroX", "0x"}, BadCase{"OnlyX", "X"},
        BadCase{"HexTooWide", "$100000000"}, BadCase{"SignedHex", "$-1"},
        BadCase{"SignBeforeHex", "-$1"}, BadCase{"PlusBeforeZeroX", "+0x1"},
        BadCase{"NonHexDigit", "$1G"}, BadCase{"SpaceAfterPrefix", "$ 1"},
        BadCase{"HexTrailingSpace", "0x1f "}, BadCase{"DoublePrefix", "$$1"}),
    test::CaseName());

// '/' and ':' border the digits, '@' and '`' sit just below 'A' and 'a', so they test the range
// ends. Any non-digit gives -1.
TEST(HexDigitValueTest, ReadsBothCasesAndRejectsTheRest) {
  EXPECT_EQ(hexDigitValue('0'), 0);
  EXPECT_EQ(hexDigitValue('9'), 9);
  EXPECT_EQ(hexDigitValue('a'), 10);
  EXPECT_EQ(hexDigitValue('F'), 15);
  EXPECT_EQ(hexDigitValue('g'), -1);
  EXPECT_EQ(hexDigitValue('G'), -1);
  EXPECT_EQ(hexDigitValue('/'), -1);
  EXPECT_EQ(hexDigitValue(':'), -1);
  EXPECT_EQ(hexDigitValue('@'), -1);
  EXPECT_EQ(hexDigitValue('`'), -1);
}

// Every code the program writes (HTML codes, gradient entries, CSS colours, escaped bytes)
// spells its letters in upper case.
TEST(HexDigitTest, WritesUpperCaseDigitsThatReadBack) {
  // Indexed by value, so position 10 is 'A'.
  const std::string expected = "0123456789ABCDEF";
  for (int value = 0; value < 16; ++value) {
    EXPECT_EQ(hexDigit(value), expected[static_cast<std::size_t>(value)]) << value;
    EXPECT_EQ(hexDigitValue(hexDigit(value)), value);
  }
}

TEST(IntToStrTest, WritesPlainDecimal) {
  EXPECT_EQ(intToStr(0), "0");
  EXPECT_EQ(intToStr(220), "220");
  EXPECT_EQ(intToStr(-17), "-17");
  // The most negative int64 has no positive counterpart, so this shows its digits are written
  // without negating it first.
  EXPECT_EQ(intToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(intToStr(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

// Decimal text from intToStr reads back through strToInt for the 32-bit extremes as well.
TEST(IntToStrTest, RoundTripsThroughStrToInt) {
  for (const std::int32_t v : {std::numeric_limits<std::int32_t>::min(), -1, 0, 1, 99999,
                               std::numeric_limits<std::int32_t>::max()}) {
    EXPECT_EQ(strToInt(intToStr(v)), v);
  }
}

}  // namespace
}  // namespace tintaro
