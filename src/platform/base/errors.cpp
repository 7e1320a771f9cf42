/*
 * Builds the German messages of the platform's error classes. Most factories fill one file or
 * value name into a pattern through formatMessage. Settings-file errors with a line number append
 * the number and the rest of the sentence after the filled pattern, and errors with a system error
 * number keep it beside the message. errorReportText prepares any message for the application's
 * error report.
 */
#include "platform/base/errors.h"

namespace tintaro {

std::string formatMessage(std::string_view pattern, std::string_view argument) {
  std::string result(pattern);
  // Only the first "%s" is replaced, and a "%s" inside the argument is not expanded again; a
  // pattern without one comes back unchanged.
  if (const auto at = result.find("%s"); at != std::string::npos) {
    result.replace(at, 2, argument);
  }
  return result;
}

ConvertError ConvertError::notAnInteger(std::string_view text) {
  return ConvertError(formatMessage("'%s' ist kein gültiger Integerwert", text));
}

FileCreateError::FileCreateError(std::string_view fileName, int systemError)
    : PlatformError(formatMessage("Datei %s kann nicht erstellt werden", fileName), systemError) {}

StreamWriteError::StreamWriteError(int systemError)
    : PlatformError("Stream-Write-Fehler", systemError) {}

ZeroDivideError::ZeroDivideError() : PlatformError("Gleitkommadivision durch Null") {}

OutOfResourcesError::OutOfResourcesError() : PlatformError("Systemressourcen erschöpft.") {}

OutOfResourcesError OutOfResourcesError::noTimers() {
  return OutOfResourcesError(std::string("Nicht genügend Timer verfügbar"));
}

RegistryError RegistryError::invalidDataType(std::string_view valueName) {
  return RegistryError(formatMessage("Ungültiger Datentyp für '%s'", valueName));
}

RegistryError RegistryError::cannotSetData(std::string_view valueName, int systemError) {
  return RegistryError(formatMessage("Konnte Daten für '%s' nicht setzen", valueName), systemError);
}

std::string errorReportText(std::string_view message) {
  std::string text(message);
  // Compared as unsigned bytes, so a message ending in a UTF-8 letter such as "groß" also gets a
  // full stop. One ending in '.', '!', ')' or a space does not, and an empty message stays empty.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text += '.';
  }
  return text;
}

SettingsFileError SettingsFileError::damaged(std::string_view fileName, int line) {
  // The number follows the filled pattern: for "a.reg" and 7 the text is "Einstellungsdatei a.reg
  // ist in Zeile 7 beschädigt".
  return SettingsFileError(formatMessage("Einstellungsdatei %s ist in Zeile ", fileName) +
                           std::to_string(line) + " beschädigt");
}

SettingsFileError SettingsFileError::notText(std::string_view fileName) {
  return SettingsFileError(formatMessage("Einstellungsdatei %s ist keine Textdatei", fileName));
}

SettingsFileError SettingsFileError::notWindows1252(std::string_view fileName, int line) {
  return SettingsFileError(formatMessage("Einstellungsdatei %s enthält in Zeile ", fileName) +
                           std::to_string(line) +
                           " ein Byte, das in Windows-1252 kein Zeichen ist");
}

SettingsFileError SettingsFileError::notAFile(std::string_view fileName) {
  return SettingsFileError(formatMessage("Einstellungsdatei %s ist keine Datei", fileName));
}

SettingsFileError SettingsFileError::tooLarge(std::string_view fileName) {
  return SettingsFileError(formatMessage("Einstellungsdatei %s ist zu groß", fileName));
}

SettingsFileError SettingsFileError::unreadable(std::string_view fileName, int systemError) {
  return SettingsFileError(
      formatMessage("Einstellungsdatei %s kann nicht gelesen werden", fileName), systemError);
}

}  // namespace tintaro
