#include "platform/system/file_system.h"

#include <sys/stat.h>

namespace tintaro {

bool fileExists(const std::string& fileName) {
  struct stat info {};
  return ::stat(fileName.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace tintaro
