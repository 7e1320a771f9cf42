#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system/registry/registry_document.h"

namespace tintaro {

// Stores `values` in the key at `keyPath` (full path with its root) of the settings file,
// creating the key and the keys above it, and keeps everything else the file holds. Runs
// under the file's lock and reads the file again first, so what another copy of the program
// stored in the meantime stays. A damaged file is kept beside the new one as "<file>.bak";
// a file that cannot be read is never replaced. A character device such as /dev/null gets the
// key written into it, with nothing made beside it; a folder, FIFO or socket in the file's
// place gets nothing. Raises a PlatformError when any step fails,
// leaving the file as it was.
void storeKeyValues(const std::string& filePath, std::string_view keyPath,
                    const std::vector<RegistryValue>& values);

}  // namespace tintaro
