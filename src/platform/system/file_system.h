#pragma once

#include <string>

namespace tintaro {

// Whether something other than a folder exists under that name.
bool fileExists(const std::string& fileName);

}  // namespace tintaro
