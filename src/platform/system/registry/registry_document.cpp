/*
 * Holds a registry in memory as a tree of keys. The document owns the root keys, and each key owns
 * its subkeys, in maps ordered by NameLess. Each key keeps its values in slots found through a
 * folded-name index. createKey links each new key to its parent, so path() can rebuild the full
 * name and m_keyPathBytes stays in step. Tree walks use explicit stacks, so a deep chain of keys
 * costs no call depth.
 */
#include "platform/system/registry/registry_document.h"

#include <algorithm>

#include "platform/base/ascii.h"

namespace tintaro {

// Lengths must match first. Only ASCII letters are folded, so the bytes of a non-ASCII character
// must be identical.
bool sameRegistryName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return asciiLower(x) == asciiLower(y);
         });
}

const RegistryValue* RegistryKey::find(std::string_view name) const {
  const auto found = m_index.find(asciiLowerCase(name));
  return found == m_index.end() ? nullptr : &m_slots[found->second];
}

// try_emplace hands out the next slot number only for a new name. A name already present keeps its
// slot and first spelling, and only its type and data change.
void RegistryKey::set(RegistryValue value) {
  const auto [found, added] = m_index.try_emplace(asciiLowerCase(value.name), m_slots.size());
  if (!added) {
    RegistryValue& slot = m_slots[found->second];
    slot.type = value.type;
    slot.data = std::move(value.data);
    return;
  }
  m_slots.push_back(std::move(value));
  m_live.push_back(true);
}

// The slot is emptied in place so other index entries keep their numbers. With three values, the
// first erase leaves 1 gap against 2 live values, and the second leaves 2 against 1 and compacts.
void RegistryKey::erase(std::string_view name) {
  const auto found = m_index.find(asciiLowerCase(name));
  if (found == m_index.end()) {
    return;
  }
  m_live[found->second] = false;
  m_slots[found->second] = {};
  m_index.erase(found);
  if (++m_gaps > m_index.size()) {
    compact();
  }
}

std::vector<RegistryValue> RegistryKey::values() const {
  std::vector<RegistryValue> result;
  result.reserve(m_index.size());
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    if (m_live[i]) {
      result.push_back(m_slots[i]);
    }
  }
  return result;
}

// Moves the live slots down in order and renumbers m_index to match.
void RegistryKey::compact() {
  std::vector<RegistryValue> slots;
  slots.reserve(m_index.size());
  m_index.clear();
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    if (m_live[i]) {
      m_index.emplace(asciiLowerCase(m_slots[i].name), slots.size());
      slots.push_back(std::move(m_slots[i]));
    }
  }
  m_slots = std::move(slots);
  m_live.assign(m_slots.size(), true);
  m_gaps = 0;
}

// One separator is counted per level: "HKEY_CURRENT_USER" (17) with a child "Software" (8) gives
// 17 + 1 + 8 = 26.
RegistryKey::RegistryKey(std::string name, const RegistryKey* parent)
    : m_name(std::move(name)),
      m_parent(parent),
      m_pathLength(parent == nullptr ? m_name.size() : parent->m_pathLength + 1 + m_name.size()) {}

RegistryKey::~RegistryKey() {
  // Taken apart by hand: a chain of keys 512 deep would otherwise recurse once per level.
  std::vector<std::unique_ptr<RegistryKey>> doomed;
  for (auto& entry : m_subkeys) {
    doomed.push_back(std::move(entry.second));
  }
  m_subkeys.clear();
  // Each popped key hands its children to the stack before it dies, so its own destructor finds no
  // subkeys.
  while (!doomed.empty()) {
    std::unique_ptr<RegistryKey> key = std::move(doomed.back());
    doomed.pop_back();
    for (auto& entry : key->m_subkeys) {
      doomed.push_back(std::move(entry.second));
    }
    key->m_subkeys.clear();
  }
}

// Climbs the parent links, then joins the names from the root down; m_pathLength sizes the result
// exactly.
std::string RegistryKey::path() const {
  std::vector<const RegistryKey*> chain;
  for (const RegistryKey* key = this; key != nullptr; key = key->m_parent) {
    chain.push_back(key);
  }
  std::string result;
  result.reserve(m_pathLength);
  for (auto key = chain.rbegin(); key != chain.rend(); ++key) {
    if (key != chain.rbegin()) {
      result += '\\';
    }
    result += (*key)->m_name;
  }
  return result;
}

bool RegistryKey::NameLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // As bytes, so that UTF-8 sorts after ASCII.
    return static_cast<unsigned char>(asciiLower(x)) < static_cast<unsigned char>(asciiLower(y));
  });
}

// Takes one backslash-separated component per level and stops at the first missing one, so end()
// means some part of the path is absent. A path without a backslash is looked up among the roots.
std::pair<RegistryKey::Subkeys*, RegistryKey::Subkeys::iterator> RegistryDocument::locate(
    std::string_view path) {
  RegistryKey::Subkeys* level = &m_roots;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('\\', start);
    const auto found = level->find(path.substr(start, end - start));
    if (found == level->end() || end == std::string_view::npos) {
      return {level, found};
    }
    level = &found->second->m_subkeys;
    start = end + 1;
  }
}

const RegistryKey* RegistryDocument::findKey(std::string_view path) const {
  return const_cast<RegistryDocument*>(this)->findKey(path);
}

// A root made only to hold deeper keys is unlisted and reads as absent.
RegistryKey* RegistryDocument::findKey(std::string_view path) {
  const auto [level, found] = locate(path);
  return found == level->end() || !found->second->m_listed ? nullptr : found->second.get();
}

RegistryKey& RegistryDocument::createKey(std::string_view path) {
  // The root itself exists without a section of its own; every key below it gets one, as an
  // import creates the keys between a root and a key it names.
  RegistryKey::Subkeys* level = &m_roots;
  const RegistryKey* parent = nullptr;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('\\', start);
    const std::string_view name = path.substr(start, end - start);
    auto found = level->find(name);
    if (found == level->end()) {
      auto key = std::unique_ptr<RegistryKey>(new RegistryKey(std::string(name), parent));
      key->m_listed = parent != nullptr;
      if (key->m_listed) {
        m_keyPathBytes += key->m_pathLength;
      }
      found = level->emplace(std::string(name), std::move(key)).first;
    }
    RegistryKey& key = *found->second;
    // For "HKCU\A\B" in an empty document, HKCU stays unlisted, and the count grows by 6 for
    // "HKCU\A" and by 8 for "HKCU\A\B". Naming HKCU alone later lists it here.
    if (end == std::string_view::npos) {
      if (!key.m_listed) {
        key.m_listed = true;
        m_keyPathBytes += key.m_pathLength;
      }
      return key;
    }
    level = &key.m_subkeys;
    parent = &key;
    start = end + 1;
  }
}

// Subtracts each listed key's path length in the subtree. Erasing the entry then destroys the
// subtree.
void RegistryDocument::deleteKey(std::string_view path) {
  const auto [level, found] = locate(path);
  if (found == level->end()) {
    return;
  }
  std::vector<const RegistryKey*> keys = {found->second.get()};
  while (!keys.empty()) {
    const RegistryKey* key = keys.back();
    keys.pop_back();
    if (key->m_listed) {
      m_keyPathBytes -= key->m_pathLength;
    }
    for (const auto& entry : key->m_subkeys) {
      keys.push_back(entry.second.get());
    }
  }
  level->erase(found);
}

// A pre-order walk with one iterator range per level: each key comes before its subkeys, and
// siblings come in NameLess order. Unlisted roots are skipped, but their subkeys are still
// visited.
std::vector<const RegistryKey*> RegistryDocument::keys() const {
  std::vector<const RegistryKey*> result;
  using Position =
      std::pair<RegistryKey::Subkeys::const_iterator, RegistryKey::Subkeys::const_iterator>;
  std::vector<Position> stack = {{m_roots.begin(), m_roots.end()}};
  while (!stack.empty()) {
    Position& top = stack.back();
    if (top.first == top.second) {
      stack.pop_back();
      continue;
    }
    const RegistryKey* key = top.first->second.get();
    // This is advanced before emplace_back, because a reallocation would leave top dangling.
    ++top.first;
    if (key->m_listed) {
      result.push_back(key);
    }
    stack.emplace_back(key->m_subkeys.begin(), key->m_subkeys.end());
  }
  return result;
}

// Listed keys are compared pairwise. Counts, byte-exact paths and values in first-set order must
// all match.
bool RegistryDocument::operator==(const RegistryDocument& other) const {
  const std::vector<const RegistryKey*> mine = keys();
  const std::vector<const RegistryKey*> theirs = other.keys();
  return std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(),
                    [](const RegistryKey* a, const RegistryKey* b) {
                      return a->path() == b->path() && a->values() == b->values();
                    });
}

}  // namespace tintaro
