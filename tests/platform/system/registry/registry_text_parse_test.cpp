/*
 * Checks parseRegistryText, which reads registry export text into a RegistryDocument or reports a
 * Problem with a line number. Parameterised cases compare a readable dump of the parsed document
 * with an expected model, or check that damaged input gives the right problem and line and leaves
 * the document empty. Helpers build the inputs: repeated paths, UTF-16LE bytes with a byte order
 * mark, and text under a fixed header and key. Separate tests check the depth and name-length
 * limits, the time taken by deeply nested sections named again, and the size limits on what a file
 * may hold or name.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/system/registry/registry_text.h"
#include "support/case_name.h"

namespace tintaro {
namespace {

using Problem = RegistryParseResult::Problem;

constexpr const char* kHeader = "Windows Registry Editor Version 5.00\r\n\r\n";

// One line per key and value: strings as their code units ("\0" for a zero, "\u{..}" beyond
// ASCII), everything else as hex bytes.
std::string dump(const RegistryDocument& document) {
  std::string out;
  char buffer[16];
  // dump keeps whatever order keys() yields, and the expected models depend on that order, such as
  // the roots in RootSectionAndOtherRoots.
  for (const RegistryKey* key : document.keys()) {
    out += "[" + key->path() + "]\n";
    for (const RegistryValue& value : key->values()) {
      // An empty name prints as "@", the default value; the type prints in decimal, so hex(b)
      // shows as 11 and hex(FFFFFFFF) as 4294967295.
      out += (value.name.empty() ? "@" : value.name) + "(" + std::to_string(value.type) + ")=";
      // Only the three string types with an even byte count print as text. Odd-length string data,
      // such as hex(2):80,25,00 read as three bytes, falls back to hex bytes.
      const bool text =
          (value.type == kRegSz || value.type == kRegExpandSz || value.type == kRegMultiSz) &&
          value.data.size() % 2 == 0;
      // Bytes pair up little-endian into UTF-16 code units, e.g. 41 00 gives 0x41 and prints "A".
      for (std::size_t i = 0; text && i < value.data.size(); i += 2) {
        const unsigned unit = static_cast<unsigned char>(value.data[i]) |
                              static_cast<unsigned>(static_cast<unsigned char>(value.data[i + 1]))
                                  << 8;
        // A zero unit prints as "\0", so the models show each terminator a string stores, e.g.
        // "b\0" for "b", or two of them at the end of a multi-string.
        if (unit == 0) {
          out += "\\0";
        } else if (unit >= 0x20 && unit < 0x7F) {
          // Printable ASCII prints as itself.
          out += static_cast<char>(unit);
        } else {
          std::snprintf(buffer, sizeof buffer, "\\u{%x}", unit);
          out += buffer;
        }
      }
      // Runs only for non-text data: two lowercase hex digits per byte, separated by single
      // spaces. Empty data leaves nothing after "=", as in "e(3)=".
      for (std::size_t i = 0; !text && i < value.data.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%s%02x", i == 0 ? "" : " ",
                      static_cast<unsigned char>(value.data[i]));
        out += buffer;
      }
      // Every value ends its line, even one with no data.
      out += "\n";
    }
  }
  return out;
}

// Concatenates times copies of text; zero gives an empty string. For example, repeated("\\a", 3)
// builds three one-letter levels of a key path.
std::string repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += text;
  }
  return out;
}

// Writes the byte order mark, then each char16_t low byte first, so u'A' becomes 41 00. Surrogates
// pass through unchanged, which lets tests build lone surrogates.
std::string utf16leWithBom(std::u16string_view text) {
  // Input without this mark is not read as UTF-16, as the Utf16WithoutOrderMark case shows.
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// One accepted input: a label for the instance, the raw bytes to parse, and the dump the parsed
// document must give.
struct ValidCase {
  const char* name;
  std::string input;
  std::string model;
};

class ParseValidTest : public ::testing::TestWithParam<ValidCase> {};

// The problem is asserted first, with the failing line streamed, so that a refused input does not
// go on to compare an empty dump.
TEST_P(ParseValidTest, GivesTheModelAnImportWouldLeave) {
  const RegistryParseResult result = parseRegistryText(GetParam().input);
  ASSERT_EQ(result.problem, Problem::none) << "line " << result.line;
  EXPECT_EQ(dump(result.document), GetParam().model);
}

// The key line dump prints for HKEY_CURRENT_USER\C, which most models begin with.
const std::string kColorsSection = "[HKEY_CURRENT_USER\\C]\n";

// Points the rows rely on: a string keeps its terminating zero; a dword is stored as four
// little-endian bytes; "@" and "" name the same default value and the later one wins; keys match
// case-insensitively and keep the first spelling, while a replaced value keeps its place; deleting
// a key also drops its subkeys but not a sibling sharing a prefix (AB survives \a); deleting a
// missing key or value is accepted; and naming a deep key creates every parent between it and the
// root.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseValidTest,
    ::testing::Values(
        ValidCase{"EmptyFile", "", ""},
        ValidCase{"HeaderOnly", "Windows Registry Editor Version 5.00", ""},
        ValidCase{"StringWithCrLf",
                  std::string(kHeader) + "[HKEY_CURRENT_USER\\C]\r\n\"Color_1\"=\"#FF8000\"\r\n",
                  kColorsSection + "Color_1(1)=#FF8000\\0\n"},
        ValidCase{"LfOnly",
                  "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\C]\n\"a\"=\"b\"\n",
                  kColorsSection + "a(1)=b\\0\n"},
        ValidCase{"NoFinalLineEnd", std::string(kHeader) + "[HKEY_CURRENT_USER\\C]\r\n\"a\"=\"b\"",
                  kColorsSection + "a(1)=b\\0\n"},
        ValidCase{"EscapesInNameAndText",
                  std::string(kHeader) +
                      "[HKEY_CURRENT_USER\\C]\n\"a\\\\\\\"b=\"=\"C:\\\\x \\\"q\\\" = ;\"\n",
                  kColorsSection + "a\\\"b=(1)=C:\\x \"q\" = ;\\0\n"},
        ValidCase{"EmptyString", std::string(kHeader) + "[HKEY_CURRENT_USER\\C]\n\"a\"=\"\"\n",
                  kColorsSection + "a(1)=\\0\n"},
        ValidCase{"TabInString", std::string(kHeader) + "[HKEY_CURRENT_USER\\C]\n\"a\"=\"x\ty\"\n",
                  kColorsSection + "a(1)=x\\u{9}y\\0\n"},
        ValidCase{
            "NonAsciiText",
            std::string(kHeader) + "[HKEY_CURRENT_USER\\C]\n\"Größe\"=\"Grün \xF0\x9F\x98\x80\"\n",
            kColorsSection + "Größe(1)=Gr\\u{fc}n \\u{d83d}\\u{de00}\\0\n"},
        ValidCase{"DefaultValue",
                  std::string(kHeader) + "[HKEY_CURRENT_USER\\C]\n@=\"d\"\n\"\"=\"e\"\n",
                  kColorsSection + "@(1)=e\\0\n"},
        ValidCase{"Dword",
                  std::string(kHeader) +
                      "[HKEY_CURRENT_USER\\C]\n\"w\"=dword:0000abcd\n\"h\"=dword:FFFFFFFE\n",
                  kColorsSection + "w(4)=cd ab 00 00\nh(4)=fe ff ff ff\n"},
        ValidCase{"Binary",
                  std::string(kHeader) + "[HKEY_CURRENT_USER\\C]\n\"b\"=hex:01,ff,0A\n\"e\"=hex:\n",
                  kColorsSection + "b(3)=01 ff 0a\ne(3)=\n"},
        ValidCase{
            "ExpandString",
            std::string(kHeader) + "[HKEY_CURRENT_USER\\C]\n\"p\"=hex(2):25,00,41,00,25,00,00,00\n",
            kColorsSection + "p(2)=%A%\\0\n"},
        ValidCase{"OtherTypes",
                  std::string(kHeader) +
                      "[HKEY_CURRENT_USER\\C]\n\"m\"=hex(7):61,00,00,00,00,00\n\"q\"=hex(b):01,"
                      "02\n\"n\"=hex(0):\n\"x\"=hex(FFFFFFFF):00\n\"s\"=hex(1):41,00\n",
                  kColorsSection + "m(7)=a\\0\\0\nq(11)=01 02\nn(0)=\nx(4294967295)=00\ns(1)=A\n"},
        ValidCase{"ContinuationLines",
                  std::string(kHeader) +
                      "[HKEY_CURRENT_USER\\C]\r\n\"b\"=hex:01,02,\\\r\n  03,04,\\\r\n    05  \r\n"
                      "\"after\"=\"x\"\r\n",
                  kColorsSection + "b(3)=01 02 03 04 05\nafter(1)=x\\0\n"},
        ValidCase{"CommentsAndBlankLinesAnywhere",
                  "Windows Registry Editor Version 5.00\n; made by hand\n\n;[HKEY_CURRENT_USER\\X]"
                  "\n[HKEY_CURRENT_USER\\C]\n; \"a\"=\"b\"\n\n\"c\"=\"d\"\n;\n\n\n",
                  kColorsSection + "c(1)=d\\0\n"},
        ValidCase{"TrailingBlanks",
                  "Windows Registry Editor Version 5.00  \r\n \t\r\n[HKEY_CURRENT_USER\\C] \t\r\n"
                  "\"a\"=\"b \" \r\n\"w\"=dword:00000001\t\r\n",
                  kColorsSection + "a(1)=b \\0\nw(4)=01 00 00 00\n"},
        ValidCase{"Utf8ByteOrderMark",
                  std::string("\xEF\xBB\xBF") + kHeader + "[HKEY_CURRENT_USER\\C]\n\"ä\"=\"ö\"\n",
                  kColorsSection + "ä(1)=\\u{f6}\\0\n"},
        ValidCase{"Utf16le",
                  utf16leWithBom(u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\"
                                 u"C]\r\n\"ä\"=\"\U0001F600\"\r\n"),
                  kColorsSection + "ä(1)=\\u{d83d}\\u{de00}\\0\n"},
        ValidCase{
            "Regedit4StringsAreWindows1252",
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\C]\r\n\"s\"=\"Gr\xFCn\"\r\n\"e\"=hex(2):80,"
            "25,00\r\n\"z\"=hex(1):e4,00\r\n\"m\"=hex(7):9f,00,00\r\n\"b\"=hex:80\r\n",
            kColorsSection +
                "s(1)=Gr\\u{fc}n\\0\ne(2)=\\u{20ac}%\\0\nz(1)=\\u{e4}\\0\nm(7)=\\u{178}\\0\\0\n"
                "b(3)=80\n"},
        ValidCase{"ParentKeysAreCreated",
                  std::string(kHeader) + "[HKEY_CURRENT_USER\\A\\B\\C]\n[HKEY_LOCAL_MACHINE\\X]\n",
                  "[HKEY_CURRENT_USER\\A]\n[HKEY_CURRENT_USER\\A\\B]\n[HKEY_CURRENT_USER\\A\\B\\C]"
                  "\n[HKEY_LOCAL_MACHINE\\X]\n"},
        ValidCase{
            "RootSectionAndOtherRoots",
            std::string(kHeader) + "[HKEY_CURRENT_USER]\n@=\"r\"\n[HKEY_USERS\\S]\n"
                                   "[HKEY_CLASSES_ROOT\\.x]\n[HKEY_CURRENT_CONFIG\\Y]\n",
            "[HKEY_CLASSES_ROOT\\.x]\n[HKEY_CURRENT_CONFIG\\Y]\n[HKEY_CURRENT_USER]\n@(1)=r\\0\n"
            "[HKEY_USERS\\S]\n"},
        ValidCase{"SameKeyInAnotherCase",
                  std::string(kHeader) + "[HKEY_CURRENT_USER\\Soft]\n\"a\"=\"1\"\n\"b\"=\"2\"\n"
                                         "[hkey_current_user\\SOFT]\n\"A\"=dword:00000003\n",
                  "[HKEY_CURRENT_USER\\Soft]\na(4)=03 00 00 00\nb(1)=2\\0\n"},
        ValidCase{"KeyDeletionTakesSubkeys",
                  std::string(kHeader) +
                      "[HKEY_CURRENT_USER\\A\\B]\n\"x\"=\"1\"\n[HKEY_CURRENT_USER\\AB]\n"
                      "[-HKEY_CURRENT_USER\\a]\n[-HKEY_CURRENT_USER\\Missing\\Key]\n",
                  "[HKEY_CURRENT_USER\\AB]\n"},
        ValidCase{"KeyDeletedAndMadeAgain",
                  std::string(kHeader) +
                      "[HKEY_CURRENT_USER\\C]\n\"a\"=\"1\"\n"
                      "[-HKEY_CURRENT_USER\\C]\n[HKEY_CURRENT_USER\\c]\n\"b\"=\"2\"\n",
                  "[HKEY_CURRENT_USER\\c]\nb(1)=2\\0\n"},
        ValidCase{"ValueDeletion",
                  std::string(kHeader) +
                      "[HKEY_CURRENT_USER\\C]\n\"a\"=\"1\"\n\"b\"=\"2\"\n\"A\"=-\n"
                      "\"missing\"=-\n\"a\"=\"3\"\n",
                  kColorsSection + "b(1)=2\\0\na(1)=3\\0\n"},
        ValidCase{"BracketInKeyName", std::string(kHeader) + "[HKEY_CURRENT_USER\\a]b]\n",
                  "[HKEY_CURRENT_USER\\a]b]\n"}),
    test::CaseName());

// One refused input: the problem expected and the line it is reported on, with 0 when the whole
// input is judged at once.
struct DamagedCase {
  const char* name;
  std::string input;
  Problem problem;
  int line;
};

class ParseDamagedTest : public ::testing::TestWithParam<DamagedCase> {};

// The last check requires a refused parse to leave the document equal to an empty one, with
// nothing parsed before the fault kept.
TEST_P(ParseDamagedTest, NamesTheProblemAndItsLine) {
  const RegistryParseResult result = parseRegistryText(GetParam().input);
  EXPECT_EQ(result.problem, GetParam().problem);
  EXPECT_EQ(result.line, GetParam().line);
  EXPECT_EQ(result.document, RegistryDocument());
}

const std::string kKey = std::string(kHeader) + "[HKEY_CURRENT_USER\\C]\r\n";  // lines 1-3

// The line names where parsing stops, which for a fault inside continued hex data is the line that
// holds the fault.
DamagedCase damaged(const char* name, std::string input, int line) {
  return {name, std::move(input), Problem::damaged, line};
}

// The encoding is judged over the whole input, so no line is named.
DamagedCase notText(const char* name, std::string input) {
  return {name, std::move(input), Problem::notText, 0};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDamagedTest,
    ::testing::Values(
        notText("ZeroByte", kKey + std::string("\"a\"=\"\0\"\r\n", 9)),
        notText("InvalidUtf8", kKey + "\"a\"=\"Gr\xFCn\"\r\n"),
        notText("Picture", "\x89PNG\r\n\x1A\n"),
        notText("BigEndianUtf16", std::string("\xFE\xFF\0W\0i", 6)),
        notText("Utf16OddLength", utf16leWithBom(u"REGEDIT4\r\n") + "x"),
        notText("Utf16WithoutOrderMark", std::string("W\0i\0n\0", 6)),
        damaged("MissingFirstLine", "[HKEY_CURRENT_USER\\C]\r\n\"a\"=\"b\"\r\n", 1),
        damaged("OtherVersion", "Windows Registry Editor Version 6.00\r\n", 1),
        damaged("FirstLineLowerCase", "regedit4\r\n", 1),
        damaged("ByteOrderMarkOnly", "\xEF\xBB\xBF", 1),
        damaged("BlankBeforeFirstLine", "\r\nREGEDIT4\r\n", 1),
        damaged("ValueBeforeSection", std::string(kHeader) + "\"a\"=\"b\"\r\n", 3),
        damaged("ValueAfterKeyDeletion",
                std::string(kHeader) + "[-HKEY_CURRENT_USER\\C]\r\n\"a\"=\"b\"\r\n", 4),
        damaged("UnterminatedString", kKey + "\"a\"=\"b\r\n\"c\"=\"d\"\r\n", 4),
        damaged("TruncatedMidLine", kKey + "\"a\"=\"b\"\r\n\"Color_1\"=\"#FF80", 5),
        damaged("UnterminatedName", kKey + "\"a=\"b\r\n", 4),
        damaged("UnknownEscape", kKey + "\"a\"=\"x\\ny\"\r\n", 4),
        damaged("TextAfterString", kKey + "\"a\"=\"b\"c\r\n", 4),
        damaged("MissingData", kKey + "\"a\"=\r\n", 4),
        damaged("UnknownDataType", kKey + "\"a\"=qword:00000001\r\n", 4),
        damaged("DwordTooLong", kKey + "\"a\"=dword:000000001\r\n", 4),
        damaged("DwordNotHex", kKey + "\"a\"=dword:0000000g\r\n", 4),
        damaged("OddHexDigits", kKey + "\"a\"=hex:0,01\r\n", 4),
        damaged("ThreeHexDigits", kKey + "\"a\"=hex:012\r\n", 4),
        damaged("SpaceInHexList", kKey + "\"a\"=hex:01, 02\r\n", 4),
        damaged("EmptyHexType", kKey + "\"a\"=hex():01\r\n", 4),
        damaged("HexTypeTooLong", kKey + "\"a\"=hex(100000000):01\r\n", 4),
        damaged("HexTypeNotHex", kKey + "\"a\"=hex(z):01\r\n", 4),
        damaged("ContinuationAtEnd", kKey + "\"a\"=hex:01,\\\r\n", 4),
        damaged("FaultOnThirdContinuedLine",
                kKey + "\"a\"=hex:01,\\\r\n  02,\\\r\n  03,\\\r\n  0g\r\n", 7),
        damaged("SectionWithoutClose", std::string(kHeader) + "[HKEY_CURRENT_USER\\C\r\n", 3),
        damaged("UnknownRoot", std::string(kHeader) + "[HKEY_NOWHERE\\C]\r\n", 3),
        damaged("ShortRootName", std::string(kHeader) + "[HKCU\\C]\r\n", 3),
        damaged("EmptyKeyName", std::string(kHeader) + "[HKEY_CURRENT_USER\\\\C]\r\n", 3),
        damaged("EmptySection", std::string(kHeader) + "[]\r\n", 3),
        damaged("StrayText", kKey + "Color_1=#FF8000\r\n", 4),
        damaged("LineNumbersCountLfAndCrLf", "REGEDIT4\n\r\n\n[HKEY_CURRENT_USER\\C]\r\nx\n", 5),
        damaged("KeyDeeperThan512Levels",
                std::string(kHeader) + "[HKEY_CURRENT_USER" + repeated("\\a", 513) + "]\r\n", 3),
        damaged("KeyNameLongerThan255Characters",
                std::string(kHeader) + "[HKEY_CURRENT_USER\\" + std::string(256, 'n') + "]\r\n", 3),
        damaged("KeyNameLongerThan255Utf16Units",
                std::string(kHeader) + "[HKEY_CURRENT_USER\\" + repeated("\U0001D11E", 128) +
                    "]\r\n",
                3),
        damaged("KeyDeletionDeeperThan512Levels",
                std::string(kHeader) + "[-HKEY_CURRENT_USER" + repeated("\\a", 513) + "]\r\n", 3)),
    test::CaseName());

// What a registry import accepts in files written by hand or by other tools: each row holds
// lines below one key, as the import tests of the registry tools check them, and the values
// an import leaves.
std::string underKey(std::string lines) {
  return std::string(kHeader) + "[HKEY_CURRENT_USER\\C]\r\n" + lines;
}

// Lenient forms an import still takes: "#" comments only on lines of their own, possibly indented;
// ";" comments after any data; blank and ";" lines inside a continuation; a trailing comma ending
// hex data; a trailing backslash dropped from a key path; and lone CR line ends. A dword may have
// fewer than eight digits. In REGEDIT4 files without a byte order mark, text is decoded as
// Windows-1252; with a mark, as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    HandWritten, ParseValidTest,
    ::testing::Values(
        ValidCase{"CommentLinesWithHashAndSemicolon",
                  underKey("#c\r\n  #\"x\"=\"1\"\r\n\t;\"y\"=\"2\"\r\n#c\\\r\n\"a\"=\"b\"\r\n"),
                  kColorsSection + "a(1)=b\\0\n"},
        ValidCase{
            "SemicolonCommentAfterData",
            underKey("\"a\"=\"b\";c\r\n\"d\"=\"e\"  ;\"x\"=\"y\"\r\n\"f\"=dword:00001234;c\r\n"
                     "\"g\"=dword:12 ;c\r\n\"h\"=hex:01,02\t;c\r\n"),
            kColorsSection +
                "a(1)=b\\0\nd(1)=e\\0\nf(4)=34 12 00 00\ng(4)=12 00 00 00\nh(3)=01 02\n"},
        ValidCase{"CommentSignsInsideStrings", underKey("\"a;#\"=\"x;y\"\r\n\"b\"=\"#z ;\"\r\n"),
                  kColorsSection + "a;#(1)=x;y\\0\nb(1)=#z ;\\0\n"},
        ValidCase{"CommentAfterValueDeletion",
                  underKey("\"a\"=\"1\"\r\n\"a\"=- ;c\r\n\"b\"=-;\r\n"), kColorsSection},
        ValidCase{"BlanksAtLineStarts",
                  "  Windows Registry Editor Version 5.00\r\n \t[HKEY_CURRENT_USER\\C]\r\n"
                  "  \"a\"=\"1\"\r\n\t\"b\"=dword:2\r\n \t@=\"d\"\r\n",
                  kColorsSection + "a(1)=1\\0\nb(4)=02 00 00 00\n@(1)=d\\0\n"},
        ValidCase{"BlanksAroundEquals",
                  underKey("\"a\" = \"1\"\r\n\"b\"\t=\t\"2\"\r\n@ = \"3\"\r\n\"c\" =dword:4\r\n"
                           "\"d\"= hex:05\r\n\"a\" \t= \t-\r\n"),
                  kColorsSection + "b(1)=2\\0\n@(1)=3\\0\nc(4)=04 00 00 00\nd(3)=05\n"},
        ValidCase{"DwordsWithFewerDigits",
                  underKey("\"a\"=dword:1\r\n\"b\"=dword:4444\r\n\"c\"=dword:AbC\r\n"),
                  kColorsSection + "a(4)=01 00 00 00\nb(4)=44 44 00 00\nc(4)=bc 0a 00 00\n"},
        ValidCase{"HexEndingInAComma",
                  underKey("\"a\"=hex:01,02,\r\n\"b\"=hex(2):41,00,00,00,\r\n"),
                  kColorsSection + "a(3)=01 02\nb(2)=A\\0\n"},
        ValidCase{"BlanksBeforeTheContinuation",
                  underKey("\"a\"=hex:01,  \\\r\n  02,\t\\\r\n  03\r\n"),
                  kColorsSection + "a(3)=01 02 03\n"},
        ValidCase{"CommentAfterTheContinuation",
                  underKey("\"a\"=hex:01,\\;c\r\n  02, \\  ;c\r\n  03 ;c\r\n"),
                  kColorsSection + "a(3)=01 02 03\n"},
        ValidCase{"BlankLinesInTheContinuation",
                  underKey("\"a\"=hex:01,\\\r\n\r\n  \t\r\n  02\r\n"),
                  kColorsSection + "a(3)=01 02\n"},
        ValidCase{"CommentLinesInTheContinuation",
                  underKey("\"a\"=hex:01,\\\r\n;c\r\n  ;c\r\n  02\r\n"),
                  kColorsSection + "a(3)=01 02\n"},
        ValidCase{"ContinuationLinesIndentedOrNot",
                  underKey("\"a\"=hex:01,\\\r\n02\r\n\"b\"=hex:03,\\\r\n\t04\r\n"),
                  kColorsSection + "a(3)=01 02\nb(3)=03 04\n"},
        ValidCase{"ContinuationEndedByATrailingComma",
                  underKey("\"a\"=hex:01,\\\r\n  02,\r\n\"b\"=\"x\"\r\n"),
                  kColorsSection + "a(3)=01 02\nb(1)=x\\0\n"},
        ValidCase{"BytesOnTheLineAfterTheType", underKey("\"a\"=hex(2):\\\r\n  41,00,00,00\r\n"),
                  kColorsSection + "a(2)=A\\0\n"},
        ValidCase{"TrailingBackslashOnAKeyPath",
                  std::string(kHeader) +
                      "[HKEY_CURRENT_USER\\C\\]\r\n\"a\"=\"1\"\r\n[HKEY_CURRENT_USER\\D\\\\]\r\n"
                      "[-HKEY_CURRENT_USER\\D\\]\r\n",
                  kColorsSection + "a(1)=1\\0\n"},
        ValidCase{"CommentAfterASection",
                  std::string(kHeader) + "[HKEY_CURRENT_USER\\C];c\r\n[HKEY_CURRENT_USER\\E] ;c\r\n"
                                         "[HKEY_CURRENT_USER\\x;y]\r\n",
                  kColorsSection + "[HKEY_CURRENT_USER\\E]\n[HKEY_CURRENT_USER\\x;y]\n"},
        ValidCase{
            "CarriageReturnOnlyLineEnds",
            "Windows Registry Editor Version 5.00\r\r[HKEY_CURRENT_USER\\C]\r\"a\"=hex:01,\\\r"
            "  02\r\"b\"=\"c\"",
            kColorsSection + "a(3)=01 02\nb(1)=c\\0\n"},
        ValidCase{"MixedLineEnds",
                  "REGEDIT4\n\r\n\r[HKEY_CURRENT_USER\\C]\r\"a\"=\"1\"\n\r\n\"b\"=\"2\"\r",
                  kColorsSection + "a(1)=1\\0\nb(1)=2\\0\n"},
        ValidCase{"ControlCharactersInNamesAndTexts",
                  underKey("\"a\tb\"=\"x\ty\"\r\n\"\x01\"=\"\x01\x7F\x1B\"\r\n") +
                      "[HKEY_CURRENT_USER\\C\\K\t]\r\n",
                  kColorsSection + "a\tb(1)=x\\u{9}y\\0\n\x01(1)=\\u{1}\\u{7f}\\u{1b}\\0\n"
                                   "[HKEY_CURRENT_USER\\C\\K\t]\n"},
        ValidCase{"QuotesAndSlashesInNames",
                  underKey("\"123/\\\"4;'5\"=\"v\"\r\n\"\\\\a\\\\b\"=\"\"\r\n") +
                      "[HKEY_CURRENT_USER\\C\\https://x.org]\r\n",
                  kColorsSection +
                      "123/\"4;'5(1)=v\\0\n\\a\\b(1)=\\0\n[HKEY_CURRENT_USER\\C\\https://x.org]\n"},
        ValidCase{
            "Regedit4IsWindows1252Throughout",
            "REGEDIT4\r\n; J\xFCrgen\r\n[HKEY_CURRENT_USER\\Gr\xFC\xDF\x65]\r\n"
            "\"Gr\xF6\xDF\x65\"=\"C:\\\\Users\\\\J\xFCrgen \x80\x9F\"\r\n",
            "[HKEY_CURRENT_USER\\Grüße]\nGröße(1)=C:\\Users\\J\\u{fc}rgen \\u{20ac}\\u{178}\\0\n"},
        ValidCase{"Regedit4WithByteOrderMarkIsUtf8",
                  "\xEF\xBB\xBFREGEDIT4\r\n[HKEY_CURRENT_USER\\C]\r\n\"ä\"=\"ü\"\r\n",
                  kColorsSection + "ä(1)=\\u{fc}\\0\n"},
        ValidCase{
            "LoneSurrogatesInUtf16",
            utf16leWithBom(u"Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\C]\r\n"
                           u"\"a\"=\"x\xD800y\xDC00\"\r\n\"\xDC00\"=\"z\"\r\n; \xDBFF\r\n"),
            // A value keeps its code units; a name must be text.
            kColorsSection + "a(1)=x\\u{d800}y\\u{dc00}\\0\n\xEF\xBF\xBD(1)=z\\0\n"},
        ValidCase{
            "LoneSurrogateInUtf8",
            underKey(
                "\"a\"=\"\xED\xA0\x80!\"\r\n\"\xED\xBF\xBF\"=\"\xED\xA0\xBD\xED\xB8\x80\"\r\n"),
            kColorsSection + "a(1)=\\u{d800}!\\0\n\xEF\xBF\xBD(1)=\\u{d83d}\\u{de00}\\0\n"}),
    test::CaseName());

// Unlike notText, the byte is found while lines are read, so the case names the line that holds
// it.
DamagedCase notWindows1252(const char* name, std::string input, int line) {
  return {name, std::move(input), Problem::notWindows1252, line};
}

// What an import skips as a bad line; a settings file is read whole or not at all.
INSTANTIATE_TEST_SUITE_P(
    HandWritten, ParseDamagedTest,
    ::testing::Values(
        damaged("HashAfterData", kKey + "\"a\"=\"b\" #c\r\n", 4),
        damaged("HashAfterDword", kKey + "\"a\"=dword:1#c\r\n", 4),
        damaged("DwordWithoutDigits", kKey + "\"a\"=dword:\r\n", 4),
        damaged("DwordWithPrefix", kKey + "\"a\"=dword:0x12\r\n", 4),
        damaged("DwordWithBlankInside", kKey + "\"a\"=dword:12 34\r\n", 4),
        damaged("ContinuationWithoutComma", kKey + "\"a\"=hex:01,02\\\r\n  03\r\n", 4),
        damaged("ContinuationStartingWithComma", kKey + "\"a\"=hex:01,\\\r\n  ,02\r\n", 5),
        damaged("ByteSplitOverLines", kKey + "\"a\"=hex:01,0\\\r\n  2\r\n", 4),
        damaged("BackslashAloneInContinuation", kKey + "\"a\"=hex:01,\\\r\n  \\\r\n  02\r\n", 5),
        damaged("HashLineInContinuation", kKey + "\"a\"=hex:01,\\\r\n#c\r\n  02\r\n", 5),
        damaged("ValueLineInContinuation", kKey + "\"a\"=hex:01,\\\r\n\"b\"=\"x\"\r\n", 5),
        damaged("CommaAloneBeforeContinuation", kKey + "\"a\"=hex(2):,\\\r\n  41\r\n", 4),
        damaged("TextAfterValueDeletion", kKey + "\"a\"=-\"x\"\r\n", 4),
        damaged("BlankBeforeRoot", std::string(kHeader) + "[ HKEY_CURRENT_USER\\C]\r\n", 3),
        damaged("TextAfterSection", std::string(kHeader) + "[HKEY_CURRENT_USER\\C] x\r\n", 3),
        damaged("TextAfterFirstLine", "REGEDIT4 x\r\n", 1),
        damaged("CarriageReturnInsideString", kKey + "\"a\"=\"x\ry\"\r\n", 4),
        notWindows1252("UndefinedByteInComment",
                       "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\C]\r\n; \x81\r\n", 4),
        notWindows1252("UndefinedByteInText",
                       "REGEDIT4\r[HKEY_CURRENT_USER\\C]\n\"a\"=\"\x8D\x8F\x90\x9D\"\r\n", 3),
        notWindows1252("UndefinedByteInName",
                       "REGEDIT4\r\n[HKEY_CURRENT_USER\\C]\r\n\"\x9D\"=\"x\"\r\n", 3)),
    test::CaseName());

// The registry's own limits: 512 levels below the root and key names of 255 UTF-16 units.
TEST(ParseLimitsTest, AcceptsKeysAtTheRegistrysLimits) {
  // Each path sits exactly at a limit. 255 two-byte characters are 510 bytes in UTF-8 but 255
  // UTF-16 units, and 127 surrogate pairs are 254 units plus one more letter for 255, so the name
  // length is counted in UTF-16 units.
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"512Levels", "HKEY_CURRENT_USER" + repeated("\\a", 512)},
      {"255Characters", "HKEY_CURRENT_USER\\" + std::string(255, 'n')},
      {"255TwoByteCharacters", "HKEY_CURRENT_USER\\" + repeated("\u00FC", 255)},
      {"127SurrogatePairsAndOneMore", "HKEY_CURRENT_USER\\" + repeated("\U0001D11E", 127) + "n"},
  };
  // Each row parses on its own; SCOPED_TRACE adds the row's label to any failure inside the loop.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const RegistryParseResult result =
        parseRegistryText(std::string(kHeader) + "[" + row.path + "]\r\n\"a\"=\"b\"\r\n");
    ASSERT_EQ(result.problem, Problem::none) << "line " << result.line;
    // Looking up the same path as written, then finding "a" in it, shows that the value went into
    // the deepest key and not into one of the parents created above it.
    const RegistryKey* key = result.document.findKey(row.path);
    ASSERT_NE(key, nullptr);
    EXPECT_NE(key->find("a"), nullptr);
  }
}

// A key named again costs one look-up once the keys above it exist, not one per level: these
// 712 sections took well over a minute when each named every level again.
TEST(ParseLimitsTest, ReadsDeeplyNestedSectionsAtOnce) {
  // Builds 512 sections, each one level deeper, then 200 more sections that name the deepest path
  // again, each adding a new value v0 to v199, for 712 sections in all.
  std::string text = kHeader;
  std::string path = "HKEY_CURRENT_USER";
  for (int level = 0; level < 512; ++level) {
    path += "\\Ebene";
    text += "[" + path + "]\r\n";
  }
  for (int again = 0; again < 200; ++again) {
    text += "[" + path + "]\r\n\"v" + std::to_string(again) + "\"=\"x\"\r\n";
  }
  // Only the parse itself is timed, not the building of the text.
  const auto start = std::chrono::steady_clock::now();
  const RegistryParseResult result = parseRegistryText(text);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(result.problem, Problem::none) << "line " << result.line;
  // The 200 repeated sections add no keys; the 512 counted are the levels below HKEY_CURRENT_USER,
  // which itself is never named by a section here.
  EXPECT_EQ(result.document.keys().size(), 512u);
  ASSERT_NE(result.document.findKey(path), nullptr);
  // The values from all 200 repeats accumulate in the one deepest key.
  EXPECT_EQ(result.document.findKey(path)->values().size(), 200u);
  // A generous bound that still separates one look-up per repeated section from one per level.
  EXPECT_LT(elapsed, std::chrono::seconds(5));
}

// Each key above a named key is made and written out, so 82 kB can name 17 MB of keys.
TEST(ParseSizeTest, RefusesKeysThatWouldNotFitIntoAFile) {
  // Each level is 201 bytes and 410 of them make about 82 kB of path, within the depth and name
  // limits. Every key on the path is written out with its full path, about 201 × 410 × 411 / 2 =
  // 16,935,255 bytes, which is more than 16 MiB, so only the size limit is exceeded.
  const std::string level = "\\" + std::string(200, 'n');
  const std::string text =
      std::string(kHeader) + "[HKEY_CURRENT_USER" + repeated(level, 410) + "]\r\n";
  const RegistryParseResult result = parseRegistryText(text);
  // The size is judged over the whole document, so no line is named, and nothing parsed is kept.
  EXPECT_EQ(result.problem, Problem::tooLarge);
  EXPECT_EQ(result.line, 0);
  EXPECT_EQ(result.document, RegistryDocument());
}

TEST(ParseSizeTest, CountsOnlyTheKeysThatRemain) {
  // 140 levels of 101 bytes, about 201 × 0 + 101 × 140 × 141 / 2 = 996,870 bytes when written out:
  // well within the limit for one copy. Twenty-one copies (about 20.9 MB) would not fit.
  const std::string path = "HKEY_CURRENT_USER" + repeated("\\" + std::string(100, 'n'), 140);
  std::string text = kHeader;
  // Each round creates the whole path, then deletes its first level, which takes every key below
  // it with it.
  for (int again = 0; again < 20; ++again) {
    text += "[" + path + "]\r\n[-HKEY_CURRENT_USER\\" + std::string(100, 'n') + "]\r\n";
  }
  // Created once more and left standing, so only this copy counts towards the size.
  text += "[" + path + "]\r\n";
  const RegistryParseResult result = parseRegistryText(text);
  ASSERT_EQ(result.problem, Problem::none) << "line " << result.line;
  // Only the keys of the final creation remain, one per level.
  EXPECT_EQ(result.document.keys().size(), 140u);
}

TEST(ParseSizeTest, RefusesMoreThanSixteenMebibytes) {
  // Fills the text with 1024-byte comment lines until one more would pass kMaxRegistryFileSize,
  // then pads with spaces, which form a last blank line, to reach the limit exactly.
  std::string text = "Windows Registry Editor Version 5.00\r\n";
  const std::string comment = ";" + std::string(1021, 'x') + "\r\n";
  while (text.size() + comment.size() <= kMaxRegistryFileSize) {
    text += comment;
  }
  text += std::string(kMaxRegistryFileSize - text.size(), ' ');
  // Confirms that the limit is 16 MiB, 16,777,216 bytes.
  ASSERT_EQ(text.size(), std::size_t{16} << 20);
  EXPECT_EQ(parseRegistryText(text).problem, Problem::none);
  // One byte past the limit is refused, so a file of exactly the limit is the largest accepted.
  text += ' ';
  EXPECT_EQ(parseRegistryText(text).problem, Problem::tooLarge);
}

}  // namespace
}  // namespace tintaro
