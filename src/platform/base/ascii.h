#pragma once

#include <string>
#include <string_view>

namespace tintaro {

// Only the letters A to Z are folded, so other bytes stay as they are.
std::string asciiLowerCase(std::string_view text);

}  // namespace tintaro
