#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tintaro {

// The value types a registry export names; any other number is kept as it is.
enum RegistryType : std::uint32_t {
  kRegNone = 0,
  kRegSz = 1,
  kRegExpandSz = 2,
  kRegBinary = 3,
  kRegDword = 4,
  kRegMultiSz = 7,
};

// One value as the registry stores it: strings as UTF-16LE code units with their zero.
struct RegistryValue {
  std::string name;  // UTF-8; the empty name is the key's default value
  std::uint32_t type = kRegNone;
  std::string data;

  bool operator==(const RegistryValue&) const = default;
};

// Names compare as the registry compares them: ASCII letters without regard to case.
bool sameRegistryName(std::string_view a, std::string_view b);

// A key: its values in the order they were first set (a value set again keeps its place and
// the spelling it was first given), and its subkeys. Inside a document each key holds only its
// own name, as the registry does, so that making a key deep below the root costs what its path
// is long, not what all the paths above it are long together.
class RegistryKey {
 public:
  // A key on its own, outside any document, named by its full path.
  explicit RegistryKey(std::string path) : m_name(std::move(path)) {}
  RegistryKey(RegistryKey&&) = default;
  RegistryKey& operator=(RegistryKey&&) = default;
  ~RegistryKey();

  // The full path with its root, each name spelled as first written, e.g.
  // "HKEY_CURRENT_USER\Software".
  std::string path() const;

  const RegistryValue* find(std::string_view name) const;
  void set(RegistryValue value);
  void erase(std::string_view name);
  std::vector<RegistryValue> values() const;

 private:
  friend class RegistryDocument;

  // Orders names as the registry compares them, so that a key's subkeys come in path order.
  struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  using Subkeys = std::map<std::string, std::unique_ptr<RegistryKey>, NameLess>;

  RegistryKey(std::string name, const RegistryKey* parent);
  void compact();

  std::string m_name;
  const RegistryKey* m_parent = nullptr;
  std::size_t m_pathLength = 0;
  bool m_listed = true;  // false for a root that only holds the keys below it
  Subkeys m_subkeys;

  // Erased values leave a gap until there are many, so that erasing stays cheap in a key
  // with very many values.
  std::vector<RegistryValue> m_slots;
  std::vector<bool> m_live;
  std::unordered_map<std::string, std::size_t> m_index;  // folded name -> slot
  std::size_t m_gaps = 0;
};

// The keys of the registry (every root the file names), with their values.
class RegistryDocument {
 public:
  const RegistryKey* findKey(std::string_view path) const;
  RegistryKey* findKey(std::string_view path);

  // The key at `path`, created with every missing key between it and its root.
  RegistryKey& createKey(std::string_view path);

  // Removes the key and all its subkeys.
  void deleteKey(std::string_view path);

  // Every key in path order: case-insensitively, one component after the other, so that a
  // key's subkeys follow it directly.
  std::vector<const RegistryKey*> keys() const;

  // The length of all key paths together, which is what the keys take up when written out.
  std::size_t keyPathBytes() const { return m_keyPathBytes; }

  bool operator==(const RegistryDocument& other) const;

 private:
  // The key at `path` whether listed or not, and the subkeys it sits in.
  std::pair<RegistryKey::Subkeys*, RegistryKey::Subkeys::iterator> locate(std::string_view path);

  RegistryKey::Subkeys m_roots;
  std::size_t m_keyPathBytes = 0;
};

}  // namespace tintaro
