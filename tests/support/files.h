#pragma once

#include <string>

namespace tintaro::test {

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);

}  // namespace tintaro::test
