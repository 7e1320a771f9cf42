#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tintaro {

// Every error the program reports carries its message exactly as the user sees it, in German,
// and, where the system refused something, the system's error number from the call that
// failed (0 when there is none), so that a report can add the system's reason.
class PlatformError : public std::runtime_error {
 public:
  explicit PlatformError(const std::string& message, int systemError = 0)
      : std::runtime_error(message), m_systemError(systemError) {}

  int systemError() const { return m_systemError; }

 private:
  int m_systemError;
};

// A text that is no integer, or a colour code that is no hexadecimal number.
class ConvertError : public PlatformError {
 public:
  static ConvertError notAnInteger(std::string_view text);

 private:
  using PlatformError::PlatformError;
};

// A file that cannot be created or replaced.
class FileCreateError : public PlatformError {
 public:
  explicit FileCreateError(std::string_view fileName, int systemError = 0);
};

// A file that was created but could not be written completely.
class StreamWriteError : public PlatformError {
 public:
  explicit StreamWriteError(int systemError = 0);
};

// A floating-point division by zero.
class ZeroDivideError : public PlatformError {
 public:
  ZeroDivideError();
};

// Memory or another system resource ran out.
class OutOfResourcesError : public PlatformError {
 public:
  OutOfResourcesError();
  static OutOfResourcesError noTimers();

 private:
  using PlatformError::PlatformError;
};

// A stored setting that cannot be read as text, or a setting that cannot be stored.
class RegistryError : public PlatformError {
 public:
  static RegistryError invalidDataType(std::string_view valueName);
  static RegistryError cannotSetData(std::string_view valueName, int systemError = 0);

 private:
  using PlatformError::PlatformError;
};

// Replaces the first "%s" in a message pattern.
std::string formatMessage(std::string_view pattern, std::string_view argument);

// The text of the application's error report: a full stop is appended when the message's
// last character has a code above that of the full stop.
std::string errorReportText(std::string_view message);

// A settings file that cannot be read, is not text or is no valid registry export; the
// message names the file, and the line where one is at fault.
class SettingsFileError : public PlatformError {
 public:
  static SettingsFileError damaged(std::string_view fileName, int line);
  static SettingsFileError notText(std::string_view fileName);
  static SettingsFileError notWindows1252(std::string_view fileName, int line);
  static SettingsFileError notAFile(std::string_view fileName);
  static SettingsFileError tooLarge(std::string_view fileName);
  static SettingsFileError unreadable(std::string_view fileName, int systemError = 0);

 private:
  using PlatformError::PlatformError;
};

}  // namespace tintaro
