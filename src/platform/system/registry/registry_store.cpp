#include "platform/system/registry/registry_store.h"

#include "platform/base/errors.h"
#include "platform/system/file_backup.h"
#include "platform/system/registry/registry_file.h"
#include "platform/system/registry/registry_text.h"
#include "platform/system/safe_file.h"

namespace tintaro {
namespace {

// The registry the file holds now. A damaged file is saved as the backup, shown to no more
// people than the file was, and yields an empty registry, so that the program's values
// replace it without losing what it held.
RegistryDocument currentDocument(const std::string& filePath) {
  SettingsFileRead read = readSettingsFile(filePath);
  switch (read.status) {
    case SettingsFileRead::Status::missing:
      return {};
    case SettingsFileRead::Status::unreadable:
      throw SettingsFileError::unreadable(filePath, read.systemError);
    case SettingsFileRead::Status::notAFile:
      throw SettingsFileError::notAFile(filePath);
    case SettingsFileRead::Status::tooLarge:
      backUpFile(filePath, filePath + ".bak");
      return {};
    case SettingsFileRead::Status::ok:
      break;
  }
  RegistryParseResult parsed = parseRegistryText(read.bytes);
  if (parsed.problem != RegistryParseResult::Problem::none) {
    backUpFile(filePath, filePath + ".bak");
    return {};
  }
  return std::move(parsed.document);
}

void setStoredKeys(RegistryDocument& document, const std::vector<StoredKey>& keys) {
  for (const StoredKey& stored : keys) {
    RegistryKey& key = document.createKey(stored.path);
    for (const RegistryValue& value : stored.values) {
      key.set(value);
    }
  }
}

}  // namespace

void storeKeys(const std::string& filePath, const std::vector<StoredKey>& keys) {
  if (filePath.empty()) {
    throw FileCreateError(filePath);
  }
  switch (settingsTargetOf(filePath)) {
    case SettingsTarget::device: {
      // A device keeps nothing to merge with and takes no lock, backup or temporary file
      // beside it: the values go straight into it.
      RegistryDocument document;
      setStoredKeys(document, keys);
      replaceFile(filePath, writeRegistryText(document), /*durable=*/true);
      return;
    }
    case SettingsTarget::notAFile:
      throw SettingsFileError::notAFile(filePath);
    case SettingsTarget::file:
    case SettingsTarget::missing:
      break;
  }
  createFolderFor(filePath);
  const SettingsFileLock lock(filePath);
  RegistryDocument document = currentDocument(filePath);
  setStoredKeys(document, keys);
  replaceFile(filePath, writeRegistryText(document), /*durable=*/true);
}

}  // namespace tintaro
