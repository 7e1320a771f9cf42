#include "support/temp_dir.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace tintaro::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tintaro-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder from " + pattern);
  }
  m_path = pattern;
}

namespace {

// Gives the owner back every right on `folder` and the folders below it, so that a test may
// close a folder even to its owner (who is not root) and still leave nothing behind. Links are
// not followed.
void openUp(const std::string& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return;
  }
  if ((info.st_mode & S_IRWXU) != S_IRWXU) {
    ::chmod(folder.c_str(), (info.st_mode & 07777) | S_IRWXU);
  }
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    openUp(entry->path().string());
  }
}

}  // namespace

TempDir::~TempDir() {
  openUp(m_path);
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::listing() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string result;
  for (const auto& name : names) {
    result += (result.empty() ? "" : " ") + name;
  }
  return result;
}

}  // namespace tintaro::test
