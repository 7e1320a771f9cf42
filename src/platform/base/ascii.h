#pragma once

#include <string>
#include <string_view>

namespace tintaro {

// Only the letters A to Z are folded, so other bytes (UTF-8's among them) stay as they are.
constexpr char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char asciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string asciiLowerCase(std::string_view text);

}  // namespace tintaro
