#pragma once

#include <sys/types.h>

#include <string>

namespace tintaro::test {

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
// The permission bits of `path`, or 0 if it does not exist.
mode_t modeOf(const std::string& path);

}  // namespace tintaro::test
