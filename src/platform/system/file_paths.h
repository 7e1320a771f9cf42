#pragma once

#include <string>

namespace tintaro {

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string folderOf(const std::string& path);

// The last part of a path.
std::string nameIn(const std::string& path);

// The absolute path under which `fd`, opened through `fileName`, has its file, as the kernel
// resolved it; empty when unknown. Without /proc it is resolved by hand, so the caller must
// check that the path still names the open file.
std::string realPathOf(int fd, const std::string& fileName);

}  // namespace tintaro
