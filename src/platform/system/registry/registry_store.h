#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system/registry/registry_document.h"

namespace tintaro {

// The new values of one key, by the key's full path with its root.
struct StoredKey {
  std::string path;
  std::vector<RegistryValue> values;
};

// Stores each key's values in the settings file, in order, creating the keys and the keys
// above them, and keeps everything else the file holds: all of them in one replacement, so
// that a crash leaves the file with all of them or none. Runs under the file's lock and reads
// the file again first, so what another copy of the program stored in the meantime stays. A
// damaged file is kept beside the new one as "<file>.bak"; a file that cannot be read is never
// replaced. A character device such as /dev/null gets the keys written into it, with nothing
// made beside it; a folder, FIFO or socket in the file's place gets nothing. Raises a
// PlatformError when any step fails, leaving the file as it was.
void storeKeys(const std::string& filePath, const std::vector<StoredKey>& keys);

}  // namespace tintaro
