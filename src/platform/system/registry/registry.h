#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tintaro {

// The per-user settings registry (HKEY_CURRENT_USER), kept in one registry-export text file.
// An accessor lives for one load or one save, and has at most one key open at a time.
//
// Reads come from one snapshot of the file taken the first time a key is opened without
// creation. Writes collect in the open key and reach the file when the key is closed or the
// accessor freed, or all at once at the end of a save (beginSave()): under an advisory lock, the
// file is read again, the key's new values merged into it, and the result replaces the file safely
// and durably. What other keys hold, and what the program does not own, is kept.
class Registry {
 public:
  // Creates the accessor for the settings file at `filePath`. Does no input or output.
  explicit Registry(std::string filePath);
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;
  // Frees the accessor without reporting: values of a key still open are written if they can
  // be, silently. Code that wants to know calls free() first.
  ~Registry();

  const std::string& filePath() const { return m_filePath; }

  // Opens the key at `path` below HKEY_CURRENT_USER, creating it and every missing key above it
  // when `canCreate`. Returns whether a key is open; after a failure no key is open. A key
  // still open is closed first, as closeKey() closes it. A key opened with creation reaches the
  // file only with the first value written into it.
  // Opening without creation reads the file first, if this accessor has not read it yet: a
  // file that cannot be read, is not text or is not a valid export raises SettingsFileError,
  // naming the file (and the line).
  bool openKey(std::string_view path, bool canCreate);

  // The stored text up to its first zero; the empty text when no key is open or the value is
  // missing or empty. Raises RegistryError ("Ungültiger Datentyp für '%s'") for a value that
  // is neither a string nor an expandable string.
  std::string readString(std::string_view name);

  // Stores `value` as a string value in the open key. Raises RegistryError ("Konnte Daten für
  // '%s' nicht setzen") when no key is open.
  void writeString(std::string_view name, std::string_view value);

  // Closes the open key, if any, writing its new values to the file. When that write fails,
  // the key is closed all the same, its new values are dropped, and RegistryError ("Konnte
  // Daten für '%s' nicht setzen") names the first value written into it.
  void closeKey();

  // Closes the open key as closeKey() does and ends the accessor. Writes a save begun with
  // beginSave().
  void free();

  // Begins a save of several keys, so that they reach the file together: until free(),
  // closing a key keeps its new values back, and free() writes those of every key in one
  // replacement of the file, which a crash leaves with all of them or none. When that write
  // fails, none of them is written, and RegistryError ("Konnte Daten für '%s' nicht setzen")
  // names the first value written in the save. An accessor ended without free() writes none.
  void beginSave();

 private:
  void writeHeldBack();

  struct State;
  std::string m_filePath;
  std::unique_ptr<State> m_state;
};

// Where the settings file of this user lives: $TINTARO_SETTINGS when set and not empty, else
// Brakun/Tintaro.reg in the configuration folder (see configFolder()). Each argument is the
// variable's value, or null when it is unset.
std::string settingsFilePath(const char* tintaroSettings, const char* xdgConfigHome,
                             const char* home);

}  // namespace tintaro
