/*
 * Tests that writeRegistryText writes the version 5 export format byte for byte, and that its
 * output parses back to an equal document. Values are built as raw registry bytes, with sz making
 * null-terminated UTF-16LE from UTF-8. The tests cover which strings stay quoted and which fall
 * back to hex(n), the wrapping of long hex values, the empty document, and round trips through
 * parseRegistryText, including files first read as REGEDIT4 or UTF-16.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/system/registry/registry_encoding.h"
#include "platform/system/registry/registry_text.h"

namespace tintaro {
namespace {

// Two zero bytes add one UTF-16 null unit, so the result is a terminated REG_SZ payload: "ab"
// gives 61,00,62,00,00,00.
std::string sz(std::string_view utf8) {
  return utf8ToUtf16le(utf8) + std::string(2, '\0');
}

// Byte i has value i, and the char cast wraps above 127, so 256 gives every byte value once.
std::string bytesUpTo(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    bytes += static_cast<char>(i);
  }
  return bytes;
}

TEST(RegistryTextWriteTest, WritesTheExportFormatLiterally) {
  RegistryDocument document;
  // Software, Brakun and Tintaro are written as keys of their own though only their child was
  // created, and values keep the order they were set in, Color_2 before Color_1.
  RegistryKey& colors = document.createKey("HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Colors");
  colors.set({"Color_2", kRegSz, sz("#0000FF")});
  colors.set({"Color_1", kRegSz, sz("C:\\Bilder\\\"neu\"")});
  colors.set({"", kRegSz, sz("Grün")});
  RegistryKey& other = document.createKey("HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\image");
  // A DWORD is little-endian: cd ab 00 00 is written as dword:0000abcd.
  other.set({"Width", kRegDword, std::string("\xcd\xab\x00\x00", 4)});
  // CR and LF cannot stand on one quoted line, so the bytes go out as hex(1), terminator included.
  other.set({"Zeilen", kRegSz, sz("a\r\nb")});
  // An empty payload has no terminator, so it is written as hex(1) with no bytes.
  other.set({"Leer", kRegSz, ""});
  other.set({"Pfad", kRegExpandSz, sz("%HOME%")});
  // Three bytes are no valid DWORD, so they go out as hex(4).
  other.set({"Kurz", kRegDword, "\x01\x02\x03"});
  other.set({"Roh", kRegBinary, std::string("\x00\xff", 2)});
  // The type number is written in hex digits: 0x10 becomes hex(10).
  other.set({"Neu", 0x10, ""});
  // A quote or backslash in a value name is escaped with a backslash.
  document.createKey("HKEY_LOCAL_MACHINE\\X").set({"a\"b\\c", kRegSz, sz("")});
  EXPECT_EQ(writeRegistryText(document),
            "Windows Registry Editor Version 5.00\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software]\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brakun]\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro]\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Colors]\r\n"
            "\"Color_2\"=\"#0000FF\"\r\n"
            "\"Color_1\"=\"C:\\\\Bilder\\\\\\\"neu\\\"\"\r\n"
            "@=\"Grün\"\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\image]\r\n"
            "\"Width\"=dword:0000abcd\r\n"
            "\"Zeilen\"=hex(1):61,00,0d,00,0a,00,62,00,00,00\r\n"
            "\"Leer\"=hex(1):\r\n"
            "\"Pfad\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,00,00\r\n"
            "\"Kurz\"=hex(4):01,02,03\r\n"
            "\"Roh\"=hex:00,ff\r\n"
            "\"Neu\"=hex(10):\r\n"
            "\r\n"
            "[HKEY_LOCAL_MACHINE\\X]\r\n"
            "\"a\\\"b\\\\c\"=\"\"\r\n"
            "\r\n");
}

TEST(RegistryTextWriteTest, EmptyRegistryIsTheFirstLineAndABlankLine) {
  EXPECT_EQ(writeRegistryText(RegistryDocument()), "Windows Registry Editor Version 5.00\r\n\r\n");
}

TEST(RegistryTextWriteTest, WrapsLongHexValuesWithinEightyColumns) {
  RegistryDocument document;
  document.createKey("HKEY_CURRENT_USER\\K").set({"Data", kRegBinary, bytesUpTo(50)});
  EXPECT_EQ(writeRegistryText(document),
            "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n"
            "\"Data\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\r\n"
            "  16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,2e,\\\r\n"
            "  2f,30,31\r\n\r\n");
}

TEST(RegistryTextWriteTest, StringsThatCannotStandOnOneQuotedLineAreWrittenAsHex) {
  // Each of these reads back to different bytes, or breaks the line, when quoted.
  const std::string cases[] = {
      sz("tab\there"),
      sz("del\x7F"),
      sz("c1 \xC2\x85"),
      sz("bad \xFF"),
      std::string("a\0\0\0b\0\0\0", 8),  // a zero inside
      std::string("a\0", 2),             // no zero at the end
      std::string("a\0\0", 3),           // odd length
      std::string("\x00\xD8\0\0", 4),    // lone surrogate
  };
  for (const std::string& data : cases) {
    RegistryDocument document;
    document.createKey("HKEY_CURRENT_USER\\K").set({"v", kRegSz, data});
    const std::string text = writeRegistryText(document);
    // Only the hex(1) form is checked here, not the bytes it lists.
    EXPECT_NE(text.find("\"v\"=hex(1):"), std::string::npos) << text;
  }
}

// Text written, parsed and written again must be identical, so each form the writer chooses must
// read back to the same bytes and type.
TEST(RegistryTextWriteTest, EveryKeyAndValueReadsBackExactly) {
  RegistryDocument document;
  RegistryKey& key = document.createKey("HKEY_CURRENT_USER\\Software\\Ä ]\"x\"");
  key.set({"Zeilen", kRegSz, sz("a\r\nb\n")});
  key.set({"Bytes", kRegSz, sz("\xFF\xFE\x80 \xC3(")});
  key.set({"Nul", kRegSz, std::string("a\0b\0\0\0", 6)});
  key.set({"Odd", kRegSz, "abc"});
  key.set({"Leer", kRegSz, ""});
  key.set({"Unicode \"q\" \\", kRegSz, sz("Grün \xF0\x9F\x98\x80 \\ \"")});
  key.set({"", kRegExpandSz, sz("%APPDATA%\\x")});
  key.set({"Multi", kRegMultiSz, sz("a") + sz("")});
  key.set({"Dword", kRegDword, "\x78\x56\x34\x12"});
  key.set({"Lang", kRegBinary, bytesUpTo(256)});
  // Any 32-bit type number must survive the round trip, even the highest.
  key.set({"Typ", 0xFFFFFFFF, "\x01"});
  document.createKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Andere");
  // A root key on its own is also a key that must come back.
  document.createKey("HKEY_CURRENT_USER");

  const std::string text = writeRegistryText(document);
  const RegistryParseResult back = parseRegistryText(text);
  ASSERT_EQ(back.problem, RegistryParseResult::Problem::none) << "line " << back.line;
  EXPECT_EQ(back.document, document);
  EXPECT_EQ(writeRegistryText(back.document), text);
}

// A file in another form is saved as a version 5 UTF-8 export that reads back to the same keys
// and values: Windows-1252 letters, names with control characters and lone surrogates.
TEST(RegistryTextWriteTest, ForeignFilesAreSavedAsVersion5WithEveryValue) {
  // REGEDIT4 with bare CR line endings and Windows-1252 bytes, and a dword without leading zeros.
  const std::string regedit4 =
      "REGEDIT4\r\r[HKEY_CURRENT_USER\\Gr\xFC\xDF\x65]\r\"J\xFCrgen\tN\"=\"C:\\\\J\xFCrgen\x80\"\r"
      "\"e\"=hex(2):25,e4,25,00\r\"w\"=dword:7\r";
  // A UTF-16LE file: the byte order mark, then each unit as its low byte followed by its high
  // byte, with lone surrogates in a value and in a name.
  std::string utf16 = "\xFF\xFE";
  for (const char16_t unit :
       std::u16string_view(u"Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\K]\r\n"
                           u"\"a\"=\"x\xD800\"\r\n\"\xDC00\"=\"y\"\r\n")) {
    utf16 += static_cast<char>(unit & 0xFF);
    utf16 += static_cast<char>(unit >> 8);
  }
  for (const std::string& input : {regedit4, utf16}) {
    const RegistryParseResult read = parseRegistryText(input);
    ASSERT_EQ(read.problem, RegistryParseResult::Problem::none) << "line " << read.line;
    const std::string text = writeRegistryText(read.document);
    EXPECT_TRUE(text.starts_with("Windows Registry Editor Version 5.00\r\n")) << text;
    EXPECT_TRUE(isValidUtf8(text)) << text;
    const RegistryParseResult back = parseRegistryText(text);
    ASSERT_EQ(back.problem, RegistryParseResult::Problem::none) << "line " << back.line;
    EXPECT_EQ(back.document, read.document) << text;
  }
  // The Windows-1252 letters come out as UTF-8, and the tab in the name stays literal inside the
  // quotes.
  const std::string text = writeRegistryText(parseRegistryText(regedit4).document);
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Grüße]\r\n\"Jürgen\tN\"=\"C:\\\\Jürgen€\"\r\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace tintaro
