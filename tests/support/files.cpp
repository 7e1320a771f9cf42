/*
 * Small file helpers for tests. They read or write a whole file in binary mode and throw
 * runtime_error when it cannot be opened or written. Another helper gives a path's permission
 * bits, or 0 when stat fails.
 */
#include "support/files.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tintaro::test {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + path);
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) {
    throw std::runtime_error("cannot write " + path);
  }
}

mode_t modeOf(const std::string& path) {
  struct stat info {};
  // The 07777 mask keeps the permission bits with the set-user-ID, set-group-ID and sticky bits,
  // and drops the file type.
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

}  // namespace tintaro::test
