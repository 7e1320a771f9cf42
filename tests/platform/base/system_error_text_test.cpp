/*
 * Checks systemErrorText, which turns an errno value into a German reason. The result does not
 * depend on the process locale, and for a number without a German text it gives "Systemfehler"
 * followed by the number.
 */
#include "platform/base/system_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <string>

namespace tintaro {
namespace {

TEST(SystemErrorTextTest, CommonReasonsReadInGerman) {
  EXPECT_EQ(systemErrorText(EACCES), "Keine Berechtigung");
  EXPECT_EQ(systemErrorText(ENOENT), "Datei oder Verzeichnis nicht gefunden");
  EXPECT_EQ(systemErrorText(ENOSPC), "Auf dem Gerät ist kein Speicherplatz mehr verfügbar");
  EXPECT_EQ(systemErrorText(EPIPE), "Datenübergabe unterbrochen");
  EXPECT_EQ(systemErrorText(EFBIG), "Die Datei ist zu groß");
  EXPECT_EQ(systemErrorText(EROFS), "Das Dateisystem ist nur lesbar");
  EXPECT_EQ(systemErrorText(EISDIR), "Ist ein Verzeichnis");
}

// Whatever locale the process runs in, and for numbers without a text of their own.
TEST(SystemErrorTextTest, TheLocaleChangesNothingAndOtherNumbersAreNamed) {
  const std::string before = systemErrorText(EACCES);
  // The text taken before the locale switch must be what comes back after it.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(systemErrorText(EACCES), before);
  EXPECT_EQ(systemErrorText(EHWPOISON), "Systemfehler " + std::to_string(EHWPOISON));
  // Negative numbers are named the same way, with their sign.
  EXPECT_EQ(systemErrorText(-3), "Systemfehler -3");
}

}  // namespace
}  // namespace tintaro
