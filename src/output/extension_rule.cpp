#include "output/extension_rule.h"

namespace tintaro {

std::string asciiLowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return lower;
}

std::string withExtension(std::string_view name, std::initializer_list<std::string_view> known,
                          std::string_view extension) {
  const std::string lower = asciiLowerCase(name);
  for (const std::string_view candidate : known) {
    if (lower.find(candidate) != std::string::npos) {
      return std::string(name);
    }
  }
  return std::string(name) + std::string(extension);
}

}  // namespace tintaro
