/*
 * Tests conversions between UTF-8, UTF-16LE and Windows-1252. utf8ToUtf16le turns each byte that
 * is not part of a well-formed UTF-8 sequence into the lone low surrogate 0xDC00 plus that byte,
 * and utf16leToUtf8 turns it back, so any byte string survives a round trip. This round trip is
 * checked for every two-byte string and for random mixtures. The strict decoder and isValidUtf8
 * refuse malformed input instead of escaping it.
 */
#include "platform/system/registry/registry_encoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/case_name.h"

namespace tintaro {
namespace {

// UTF-16LE bytes of a literal, built apart from the code under test.
std::string units(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) {
    // Low byte first, then high, as little-endian requires; e.g. 0x20AC gives the bytes 0xAC,
    // 0x20.
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class Utf8ToUtf16Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16Test, ConvertsAndComesBackUnchanged) {
  const std::string converted = utf8ToUtf16le(GetParam().utf8);
  EXPECT_EQ(converted, units(GetParam().utf16));
  EXPECT_EQ(utf16leToUtf8(converted), GetParam().utf8);
}

// Each byte of an overlong, surrogate-encoding, out-of-range or cut sequence is escaped on its
// own, e.g. "\xC0\x80" becomes 0xDCC0 0xDC80 rather than one character.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToUtf16Test,
    ::testing::Values(Utf8Case{"Empty", "", u""}, Utf8Case{"Ascii", "#FF8000", u"#FF8000"},
                      Utf8Case{"Umlaut", "Grün", u"Grün"},
                      Utf8Case{"Euro", "\xE2\x82\xAC", u"\u20AC"},
                      Utf8Case{"OutsideBasicPlane", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
                      Utf8Case{"InvalidByte", "a\xFF", u"a\xDCFF"},
                      Utf8Case{"Latin1Text", "Gr\xFCn", u"Gr\xDCFCn"},
                      Utf8Case{"Overlong", "\xC0\x80", u"\xDCC0\xDC80"},
                      Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
                      Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
                      Utf8Case{"CutSequence", "\xE2\x82", u"\xDCE2\xDC82"},
                      Utf8Case{"LoneContinuation", "\x80x", u"\xDC80x"},
                      Utf8Case{"ControlCharacters", std::string("\r\n\0", 3),
                               std::u16string(u"\r\n\0", 3)}),
    test::CaseName());

TEST(Utf8ToUtf16Test, EveryByteStringComesBackUnchanged) {
  // All 65536 two-byte strings, which cover every lead byte followed by every possible next byte.
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string text{static_cast<char>(first), static_cast<char>(second)};
      ASSERT_EQ(utf16leToUtf8(utf8ToUtf16le(text)), text) << first << " " << second;
    }
  }
  // Longer mixtures of lead bytes, continuation bytes and text.
  const std::string alphabet = "a\x80\xBF\xC2\xDF\xE0\xED\xEF\xF0\xF4\xF5\xFF\xA0\x90";
  // A fixed seed gives the same 20000 six-byte strings on every run, so any failure repeats.
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int i = 0; i < 6; ++i) {
      text += alphabet[pick(random)];
    }
    ASSERT_EQ(utf16leToUtf8(utf8ToUtf16le(text)), text);
  }
}

TEST(Utf16ToUtf8Test, ReplacesLoneSurrogatesThatStandForNoByte) {
  // A lone high surrogate, 0xDC7F (which would stand for an ASCII byte, and ASCII is never
  // escaped) and a pair in the wrong order each become U+FFFD; a trailing odd byte is dropped.
  EXPECT_EQ(utf16leToUtf8(units(u"a\xD800z")), "a\xEF\xBF\xBDz");
  EXPECT_EQ(utf16leToUtf8(units(u"\xDC7F")), "\xEF\xBF\xBD");
  EXPECT_EQ(utf16leToUtf8(units(u"\xDE00\xD83D")), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(utf16leToUtf8(units(u"ab") + "c"), "ab");
}

TEST(StrictUtf16Test, RefusesWhatNoTextFileHolds) {
  // A surrogate pair is combined into one four-byte character. A lone surrogate, an embedded NUL
  // or an odd trailing byte makes the result test false.
  EXPECT_EQ(strictUtf16leToUtf8(units(u"Grün \xD83D\xDE00")), "Grün \xF0\x9F\x98\x80");
  EXPECT_FALSE(strictUtf16leToUtf8(units(u"a\xD800")));
  EXPECT_FALSE(strictUtf16leToUtf8(units(u"\xDC80")));
  EXPECT_FALSE(strictUtf16leToUtf8(units(std::u16string(u"a\0b", 3))));
  EXPECT_FALSE(strictUtf16leToUtf8(units(u"ab") + "c"));
}

TEST(Utf8ValidityTest, AcceptsOnlyWellFormedText) {
  EXPECT_TRUE(isValidUtf8(""));
  // The last character, U+10FFFF, is the highest valid code point and must still be accepted.
  EXPECT_TRUE(isValidUtf8("Grün \xE2\x82\xAC \xF4\x8F\xBF\xBF"));
  for (const char* bad : {"\xFF", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                          "\xE2\x82", "\x80", "a\xC3"}) {
    EXPECT_FALSE(isValidUtf8(bad)) << bad;
  }
}

TEST(Windows1252Test, MapsTheBytesWindowsMapsDifferentlyFromLatin1) {
  // Bytes 0x80–0x9F mostly map to other characters than in Latin-1, e.g. 0x80 becomes U+20AC,
  // while bytes from 0xA0 up keep their Latin-1 values.
  EXPECT_EQ(windows1252ToUtf16le("A\x80\x8A\x9F\xA0\xE4\xFF"),
            units(u"A\u20AC\u0160\u0178\u00A0\u00E4\u00FF"));
  // The five bytes that Windows-1252 leaves unassigned pass through as the code point with the
  // same number.
  EXPECT_EQ(windows1252ToUtf16le("\x81\x8D\x8F\x90\x9D"), units(u"\u0081\u008D\u008F\u0090\u009D"));
  EXPECT_EQ(windows1252ToUtf16le(std::string("\0", 1)), std::string(2, '\0'));
}

}  // namespace
}  // namespace tintaro
