/*
 * Checks the German texts carried by the program's error types and the two helpers that shape
 * messages. errorReportText prepares a message for a report by adding a full stop unless the last
 * character rules it out. ErrorMessageTest throws each error from a lambda and catches it as
 * PlatformError, so every error type listed must be catchable through that base, and compares
 * what(). formatMessage fills a single %s placeholder, and the settings file errors use it with
 * paths that may contain %s.
 */
#include "platform/base/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/case_name.h"

namespace tintaro {
namespace {

struct ReportCase {
  const char* name;
  const char* message;
  const char* expected;
};

class ErrorReportTextTest : public ::testing::TestWithParam<ReportCase> {};

// The cases follow the last character's code against the full stop's 0x2E. "a/" ends in 0x2F and
// becomes "a/.", and digits, letters and the high bytes of an umlaut get a stop too. Space, '!',
// '\'' and '-' lie below and stay as they are, as does the full stop itself. An empty message
// stays empty.
TEST_P(ErrorReportTextTest, AppendsFullStopAfterCodesAboveIt) {
  EXPECT_EQ(errorReportText(GetParam().message), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorReportTextTest,
    ::testing::Values(
        ReportCase{"Letter", "abc", "abc."}, ReportCase{"Empty", "", ""},
        ReportCase{"Apostrophe", "x'", "x'"}, ReportCase{"Exclamation", "Achtung!", "Achtung!"},
        ReportCase{"FullStopItself", "Ende.", "Ende."}, ReportCase{"Hyphen", "a-", "a-"},
        ReportCase{"Slash", "a/", "a/."}, ReportCase{"Digit", "Wert 9", "Wert 9."},
        ReportCase{"Space", "a ", "a "}, ReportCase{"Umlaut", "Größe ä", "Größe ä."},
        ReportCase{"ConvertMessage", "'abc' ist kein gültiger Integerwert",
                   "'abc' ist kein gültiger Integerwert."},
        ReportCase{"OutOfResources", "Systemressourcen erschöpft.", "Systemressourcen erschöpft."}),
    test::CaseName());

struct MessageCase {
  const char* name;
  // Both building and throwing the error happen inside the test's try block, so a constructor that
  // throws something else fails the test too.
  std::function<void()> raise;
  const char* message;
};

class ErrorMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ErrorMessageTest, CarriesGermanMessageAsPlatformError) {
  try {
    GetParam().raise();
    // Reached only when raise returns without throwing.
    FAIL() << "nothing raised";
  } catch (const PlatformError& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorMessageTest,
    ::testing::Values(
        MessageCase{"FileCreate", [] { throw FileCreateError("x.js"); },
                    "Datei x.js kann nicht erstellt werden"},
        MessageCase{"FileCreateWithPath", [] { throw FileCreateError("/tmp/ein Ordner/a.bmp"); },
                    "Datei /tmp/ein Ordner/a.bmp kann nicht erstellt werden"},
        MessageCase{"StreamWrite", [] { throw StreamWriteError(); }, "Stream-Write-Fehler"},
        MessageCase{"ZeroDivide", [] { throw ZeroDivideError(); }, "Gleitkommadivision durch Null"},
        MessageCase{"OutOfResources", [] { throw OutOfResourcesError(); },
                    "Systemressourcen erschöpft."},
        MessageCase{"NoTimers", [] { throw OutOfResourcesError::noTimers(); },
                    "Nicht genügend Timer verfügbar"},
        MessageCase{"InvalidDataType", [] { throw RegistryError::invalidDataType("Width"); },
                    "Ungültiger Datentyp für 'Width'"},
        MessageCase{"CannotSetData", [] { throw RegistryError::cannotSetData("Color_1"); },
                    "Konnte Daten für 'Color_1' nicht setzen"},
        MessageCase{"NotAnInteger", [] { throw ConvertError::notAnInteger("abc"); },
                    "'abc' ist kein gültiger Integerwert"},
        MessageCase{"NotAnIntegerEmpty", [] { throw ConvertError::notAnInteger(""); },
                    "'' ist kein gültiger Integerwert"}),
    test::CaseName());

// Only the first %s is replaced, so "%s und %s" keeps its second placeholder. A template with none
// comes back unchanged.
TEST(FormatMessageTest, ReplacesOnlyTheFirstPlaceholder) {
  EXPECT_EQ(formatMessage("%s und %s", "a"), "a und %s");
  EXPECT_EQ(formatMessage("ohne", "a"), "ohne");
}

// The substitution runs once, so a %s that arrives inside the argument is copied literally and
// never filled again.
TEST(FormatMessageTest, DoesNotExpandPlaceholderInsideTheArgument) {
  EXPECT_EQ(formatMessage("<%s>", "%s"), "<%s>");
  EXPECT_EQ(formatMessage("Datei %s fehlt", "50%sicher"), "Datei 50%sicher fehlt");
}

// A second instantiation of the same test under another prefix. damaged writes its line number in
// decimal, and a path holding %s stays literal.
INSTANTIATE_TEST_SUITE_P(
    SettingsFile, ErrorMessageTest,
    ::testing::Values(
        MessageCase{
            "Damaged",
            [] { throw SettingsFileError::damaged("/home/u/.config/Brakun/Tintaro.reg", 7); },
            "Einstellungsdatei /home/u/.config/Brakun/Tintaro.reg ist in Zeile 7 beschädigt"},
        MessageCase{"DamagedPathWithPlaceholder",
                    [] { throw SettingsFileError::damaged("/tmp/50%s.reg", 12345); },
                    "Einstellungsdatei /tmp/50%s.reg ist in Zeile 12345 beschädigt"},
        MessageCase{"NotText", [] { throw SettingsFileError::notText("/tmp/a.reg"); },
                    "Einstellungsdatei /tmp/a.reg ist keine Textdatei"},
        MessageCase{"TooLarge", [] { throw SettingsFileError::tooLarge("/tmp/a.reg"); },
                    "Einstellungsdatei /tmp/a.reg ist zu groß"},
        MessageCase{"Unreadable", [] { throw SettingsFileError::unreadable("/tmp/a b.reg"); },
                    "Einstellungsdatei /tmp/a b.reg kann nicht gelesen werden"}),
    test::CaseName());

}  // namespace
}  // namespace tintaro
