/*
 * Reports, as German text, the copies of old contents left in the recovery folder, going through
 * them once at start. A copy whose file equals it is removed without a word; a copy of the
 * settings file is restored over it and reported as restored; any other copy stays and is reported
 * as left behind.
 */
#include "app/recovery_report.h"

#include <sys/stat.h>

#include "platform/system/file_system.h"
#include "platform/system/recovery_copy.h"
#include "platform/system/registry/settings_recovery.h"

namespace tintaro {
namespace {

// Compares what the two paths name, not their text, so another path to the settings file still
// matches; a path that does not exist matches nothing.
bool isSameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         sameFile(first, second);
}

}  // namespace

std::string leftRecoveryCopyText(const std::string& filePath, const std::string& copyPath) {
  return "Nach einem abgebrochenen Speichern liegt der alte Inhalt von " + filePath + " noch in " +
         copyPath;
}

std::string restoredSettingsText(const std::string& filePath, const std::string& copyPath) {
  return "Einstellungsdatei " + filePath +
         " war nach einem abgebrochenen Speichern beschädigt und wurde aus " + copyPath +
         " wiederhergestellt";
}

std::vector<std::string> takeStockOfRecoveryCopies(const std::string& settingsFile) {
  std::vector<std::string> reports;
  const std::string folder = recoveryFolder();
  // Without a recovery folder there are no copies to look for.
  if (folder.empty()) {
    return reports;
  }
  for (const LeftRecoveryCopy& copy : findLeftRecoveryCopies(folder)) {
    // The write that left it either never changed the file or was undone: nothing to tell,
    // and a copy kept would be told of at every start.
    if (fileEqualsItsCopy(copy)) {
      removeRecoveryCopy(copy.copyPath);
    } else if (!settingsFile.empty() && isSameFile(copy.filePath, settingsFile) &&
               restoreSettingsFile(settingsFile, copy.copyPath)) {
      reports.push_back(restoredSettingsText(settingsFile, copy.copyPath));
    } else {
      reports.push_back(leftRecoveryCopyText(copy.filePath, copy.copyPath));
    }
  }
  return reports;
}

}  // namespace tintaro
