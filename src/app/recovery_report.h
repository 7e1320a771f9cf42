#pragma once

#include <string>
#include <vector>

namespace tintaro {

// Looks for copies of old contents that writers which ended left in the recovery folder
// (kill -9 or a power loss while a file was rewritten in place), and returns one report text
// for each, naming the copy and its file. A copy whose file holds exactly what it holds is
// removed without a report. The settings file is first put back from its copy, whatever it
// holds now, and its report says so.
std::vector<std::string> takeStockOfRecoveryCopies(const std::string& settingsFile);

// The report texts.
std::string leftRecoveryCopyText(const std::string& filePath, const std::string& copyPath);
std::string restoredSettingsText(const std::string& filePath, const std::string& copyPath);

}  // namespace tintaro
