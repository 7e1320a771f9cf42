/*
 * Appends an extension to a file name unless the lower-cased name already contains a known one.
 */
#include "output/extension_rule.h"

#include "platform/base/ascii.h"

namespace tintaro {

std::string withExtension(std::string_view name, std::initializer_list<std::string_view> known,
                          std::string_view extension) {
  const std::string lower = asciiLowerCase(name);
  for (const std::string_view candidate : known) {
    // Any substring counts: "A.JPG.old" holds ".jpg" once lowered, so it is kept.
    if (lower.find(candidate) != std::string::npos) {
      return std::string(name);
    }
  }
  return std::string(name) + std::string(extension);
}

}  // namespace tintaro
