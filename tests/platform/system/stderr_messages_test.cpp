/*
 * Tests StderrMessages by pointing it at a temporary file instead of standard error and comparing
 * exactly what was written. An error report comes out as one line that starts with the program
 * name given to the constructor; the title argument does not appear in it. Control bytes in the
 * message are written as backslash escapes, while UTF-8 and printable bytes pass unchanged. Error
 * boxes and questions turn carriage returns into line feeds. Confirm writes its question and
 * answers no. Reports made on one object appear in the order of the calls.
 */
#include "platform/system/stderr_messages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "support/case_name.h"

namespace tintaro {
namespace {

// A temporary stream that stands in for standard error and gives back what was written.
class CapturedStream {
 public:
  // tmpfile may return null; each test asserts that get() is non-null first, and unique_ptr calls
  // fclose only on a non-null pointer.
  CapturedStream() : m_file(std::tmpfile(), &std::fclose) {}
  std::FILE* get() const { return m_file.get(); }
  std::string contents() const {
    // The object under test may still hold buffered writes in this FILE, so it is flushed before
    // rewinding; otherwise fread could miss the tail.
    std::fflush(m_file.get());
    std::rewind(m_file.get());
    std::string text;
    char buffer[256];
    std::size_t n = 0;
    // Reads 256 bytes at a time until fread returns 0, appending exactly n bytes, so a NUL byte in
    // the output would be kept.
    while ((n = std::fread(buffer, 1, sizeof buffer, m_file.get())) > 0) {
      text.append(buffer, n);
    }
    return text;
  }

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_file;
};

TEST(StderrMessagesTest, ErrorReportIsOneLineNamingTheProgram) {
  CapturedStream stream;
  ASSERT_NE(stream.get(), nullptr);
  StderrMessages messages("tintaro", stream.get());
  messages.showErrorReport("Tintaro - Farbverlaufsrechner",
                           "Datei x.js kann nicht erstellt werden.");
  // The title passed above appears nowhere in the output: only the program name, a colon and the
  // message.
  EXPECT_EQ(stream.contents(), "tintaro: Datei x.js kann nicht erstellt werden.\n");
}

TEST(StderrMessagesTest, SystemsReasonFollowsTheReportInParentheses) {
  CapturedStream stream;
  ASSERT_NE(stream.get(), nullptr);
  StderrMessages messages("tintaro", stream.get());
  messages.showSystemErrorReport("Tintaro - Farbverlaufsrechner",
                                 "Datei /x/a\nb.jpg kann nicht erstellt werden.",
                                 "Keine Berechtigung");
  // The line feed inside the file name is written as backslash-n, and the system's reason follows
  // one blank in parentheses, before the single closing line feed.
  EXPECT_EQ(stream.contents(),
            "tintaro: Datei /x/a\\nb.jpg kann nicht erstellt werden. (Keine Berechtigung)\n");
}

struct EscapeCase {
  std::string name;
  std::string fileName;
  std::string shown;
};

class StderrMessagesEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

// A file name may hold any byte but the slash; the report stays one line whatever it holds.
TEST_P(StderrMessagesEscapeTest, ErrorReportShowsControlCharactersEscaped) {
  CapturedStream stream;
  ASSERT_NE(stream.get(), nullptr);
  StderrMessages messages("tintaro", stream.get());
  // The title is irrelevant here; only the message with the file name in it is checked.
  messages.showErrorReport("egal", "Datei " + GetParam().fileName + " kann nicht erstellt werden.");
  EXPECT_EQ(stream.contents(),
            "tintaro: Datei " + GetParam().shown + " kann nicht erstellt werden.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Names, StderrMessagesEscapeTest,
    ::testing::Values(EscapeCase{"LineFeed", "a\nb.js", "a\\nb.js"},
                      EscapeCase{"CarriageReturn", "a\rb.js", "a\\rb.js"},
                      EscapeCase{"Tab", "a\tb.js", "a\\tb.js"},
                      EscapeCase{"Escape", "\x1B[31mrot.js", "\\x1B[31mrot.js"},
                      EscapeCase{"Nul", std::string("a\0b.js", 6), "a\\x00b.js"},
                      EscapeCase{"UnitSeparator", "a\x1F.js", "a\\x1F.js"},
                      EscapeCase{"Delete", "a\x7F.js", "a\\x7F.js"},
                      EscapeCase{"Utf8StaysAsItIs", "grün \xE2\x82\xAC.js", "grün \xE2\x82\xAC.js"},
                      EscapeCase{"PrintableStayAsTheyAre", " ~\\x.js", " ~\\x.js"}),
    test::CaseName());

TEST(StderrMessagesTest, ErrorBoxTurnsCarriageReturnsIntoLineFeeds) {
  CapturedStream stream;
  ASSERT_NE(stream.get(), nullptr);
  StderrMessages messages("tintaro", stream.get());
  messages.showErrorBox("Zeile eins\rZeile zwei\r\rEnde");
  const std::string out = stream.contents();
  // No carriage return may remain anywhere in the box's output.
  EXPECT_EQ(out.find('\r'), std::string::npos) << out;
  const std::string lines = "Zeile eins\nZeile zwei\n\nEnde\n";
  ASSERT_GE(out.size(), lines.size());
  // Only the tail is compared, so text written before the body does not matter; the doubled
  // carriage return becomes an empty line, and one line feed ends the output.
  EXPECT_EQ(out.substr(out.size() - lines.size()), lines);
}

TEST(StderrMessagesTest, ConfirmWritesQuestionAndAnswersNo) {
  CapturedStream stream;
  ASSERT_NE(stream.get(), nullptr);
  StderrMessages messages("tintaro", stream.get());
  // Even when given Answer::Yes, confirm returns false.
  EXPECT_FALSE(messages.confirm("Datei existiert.\rÜberschreiben?", Answer::Yes));
  const std::string out = stream.contents();
  EXPECT_NE(out.find("Datei existiert.\nÜberschreiben?\n"), std::string::npos) << out;
  EXPECT_EQ(out.find('\r'), std::string::npos) << out;
}

TEST(StderrMessagesTest, MessagesFollowEachOtherInOrder) {
  CapturedStream stream;
  ASSERT_NE(stream.get(), nullptr);
  StderrMessages messages("prog", stream.get());
  messages.showErrorReport("egal", "eins.");
  messages.showErrorReport("egal", "zwei.");
  // Each report ends in its own line feed, so two calls give two lines, in order.
  EXPECT_EQ(stream.contents(), "prog: eins.\nprog: zwei.\n");
}

}  // namespace
}  // namespace tintaro
