#pragma once

#include <string>
#include <vector>

namespace tintaro {

// Looks for copies of old contents that writers which ended left in the recovery folder
// (kill -9 or a power loss while a file was rewritten in place), and returns one report text
// for each, naming the copy and its file. The settings file, when it is then empty or damaged,
// is first put back from its copy, and its report says so.
std::vector<std::string> takeStockOfRecoveryCopies(const std::string& settingsFile);

// The report texts.
std::string leftRecoveryCopyText(const std::string& filePath, const std::string& copyPath);
std::string restoredSettingsText(const std::string& filePath, const std::string& copyPath);

}  // namespace tintaro
