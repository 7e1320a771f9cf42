/*
 * Lower-cases a whole text byte by byte through asciiLower.
 */
#include "platform/base/ascii.h"

namespace tintaro {

std::string asciiLowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    c = asciiLower(c);
  }
  return lower;
}

}  // namespace tintaro
