#include "platform/system/registry/registry.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/errors.h"
#include "platform/system/registry/registry_document.h"
#include "platform/system/registry/registry_encoding.h"
#include "platform/system/registry/registry_file.h"
#include "platform/system/registry/registry_store.h"
#include "platform/system/registry/registry_text.h"

namespace tintaro {
namespace {

constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

// The full path of a key below the root, or nothing when no key can have that name.
std::optional<std::string> fullKeyPath(std::string_view path) {
  if (path.starts_with('\\')) {
    path.remove_prefix(1);
  }
  std::string full(kRoot);
  if (path.empty()) {
    return full;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('\\', start);
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || !isStorableRegistryName(part)) {
      return std::nullopt;
    }
    if (end == std::string_view::npos) {
      break;
    }
    start = end + 1;
  }
  return full + "\\" + std::string(path);
}

// The text of a string value's UTF-16LE data, up to its first zero.
std::string textUpToZero(std::string_view data) {
  std::size_t units = 0;
  while (2 * units + 1 < data.size() && (data[2 * units] != '\0' || data[2 * units + 1] != '\0')) {
    ++units;
  }
  return utf16leToUtf8(data.substr(0, 2 * units));
}

}  // namespace

struct Registry::State {
  // The file as the first opening without creation found it, with what this accessor stored
  // since.
  std::optional<RegistryDocument> snapshot;
  bool keyOpen = false;
  bool freed = false;
  std::string keyPath;
  // What was written into the open key and has not reached the file yet, in writing order.
  RegistryKey pending{""};
  // Closed keys whose values have not reached the file yet, in closing order: during a save,
  // all of them until its end.
  bool saving = false;
  std::vector<StoredKey> heldBack;
};

Registry::Registry(std::string filePath)
    : m_filePath(std::move(filePath)), m_state(std::make_unique<State>()) {}

Registry::~Registry() {
  try {
    closeKey();
  } catch (...) {
    // A destructor cannot report; callers that want to know call free() first.
  }
}

bool Registry::openKey(std::string_view path, bool canCreate) {
  closeKey();
  const std::optional<std::string> full = fullKeyPath(path);
  if (m_state->freed || !full) {
    return false;
  }
  if (!canCreate) {
    if (!m_state->snapshot) {
      SettingsFileRead read = readSettingsFile(m_filePath);
      if (read.status == SettingsFileRead::Status::unreadable) {
        throw SettingsFileError::unreadable(m_filePath, read.systemError);
      }
      if (read.status == SettingsFileRead::Status::notAFile) {
        throw SettingsFileError::notAFile(m_filePath);
      }
      if (read.status == SettingsFileRead::Status::tooLarge) {
        throw SettingsFileError::tooLarge(m_filePath);
      }
      RegistryParseResult parsed = parseRegistryText(read.bytes);
      switch (parsed.problem) {
        case RegistryParseResult::Problem::none:
          break;
        case RegistryParseResult::Problem::damaged:
          throw SettingsFileError::damaged(m_filePath, parsed.line);
        case RegistryParseResult::Problem::notText:
          throw SettingsFileError::notText(m_filePath);
        case RegistryParseResult::Problem::notWindows1252:
          throw SettingsFileError::notWindows1252(m_filePath, parsed.line);
        case RegistryParseResult::Problem::tooLarge:
          throw SettingsFileError::tooLarge(m_filePath);
      }
      m_state->snapshot = std::move(parsed.document);
    }
    // The program opens every key for reading and writing, and the registry refuses such an
    // opening of a key the user may only read: such a key counts as missing.
    if (m_state->snapshot->findKey(*full) == nullptr || isClosedForWriting(m_filePath)) {
      return false;
    }
  }
  m_state->keyOpen = true;
  m_state->keyPath = *full;
  m_state->pending = RegistryKey(*full);
  return true;
}

std::string Registry::readString(std::string_view name) {
  if (!m_state->keyOpen) {
    return {};
  }
  const RegistryValue* value = m_state->pending.find(name);
  if (value == nullptr && m_state->snapshot) {
    if (const RegistryKey* key = m_state->snapshot->findKey(m_state->keyPath)) {
      value = key->find(name);
    }
  }
  if (value == nullptr || value->data.empty()) {
    return {};
  }
  if (value->type != kRegSz && value->type != kRegExpandSz) {
    throw RegistryError::invalidDataType(name);
  }
  return textUpToZero(value->data);
}

void Registry::writeString(std::string_view name, std::string_view value) {
  if (!m_state->keyOpen || !isStorableRegistryName(name)) {
    throw RegistryError::cannotSetData(name);
  }
  value = value.substr(0, value.find('\0'));
  m_state->pending.set({std::string(name), kRegSz, utf8ToUtf16le(value) + std::string(2, '\0')});
}

void Registry::closeKey() {
  if (!m_state->keyOpen) {
    return;
  }
  m_state->keyOpen = false;
  std::vector<RegistryValue> values = m_state->pending.values();
  m_state->pending = RegistryKey("");
  if (!values.empty()) {
    m_state->heldBack.push_back({m_state->keyPath, std::move(values)});
  }
  if (!m_state->saving) {
    writeHeldBack();
  }
}

void Registry::free() {
  m_state->freed = true;
  closeKey();
  m_state->saving = false;
  writeHeldBack();
}

void Registry::beginSave() {
  m_state->saving = true;
}

void Registry::writeHeldBack() {
  const std::vector<StoredKey> keys = std::exchange(m_state->heldBack, {});
  if (keys.empty()) {
    return;
  }
  const std::string_view first = keys.front().values.front().name;
  try {
    storeKeys(m_filePath, keys);
  } catch (const PlatformError& error) {
    throw RegistryError::cannotSetData(first, error.systemError());
  } catch (const std::exception&) {
    throw RegistryError::cannotSetData(first);
  }
  if (m_state->snapshot) {
    for (const StoredKey& stored : keys) {
      RegistryKey& key = m_state->snapshot->createKey(stored.path);
      for (const RegistryValue& value : stored.values) {
        key.set(value);
      }
    }
  }
}

}  // namespace tintaro
