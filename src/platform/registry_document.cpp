#include "platform/registry_document.h"

#include <algorithm>
#include <iterator>

namespace tintaro {
namespace {

unsigned char foldAscii(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

std::string foldedName(std::string_view name) {
  std::string folded(name.size(), '\0');
  std::transform(name.begin(), name.end(), folded.begin(),
                 [](char c) { return static_cast<char>(foldAscii(c)); });
  return folded;
}

// A backslash ends a component, so it sorts before any character a name can hold.
unsigned pathOrder(char c) {
  return c == '\\' ? 0u : foldAscii(c) + 1u;
}

// The end of the deepest path that `a` and `b` share whole components of, or 0 when they
// share not even the first.
std::size_t sharedComponentsEnd(std::string_view a, std::string_view b) {
  std::size_t end = 0;
  for (std::size_t i = 0;; ++i) {
    const bool aEnds = i == a.size() || a[i] == '\\';
    const bool bEnds = i == b.size() || b[i] == '\\';
    if (aEnds && bEnds) {
      end = i;
      if (i == a.size() || i == b.size()) {
        return end;
      }
    } else if (aEnds != bEnds || foldAscii(a[i]) != foldAscii(b[i])) {
      return end;
    }
  }
}

}  // namespace

bool sameRegistryName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return foldAscii(x) == foldAscii(y);
         });
}

const RegistryValue* RegistryKey::find(std::string_view name) const {
  const auto found = m_index.find(foldedName(name));
  return found == m_index.end() ? nullptr : &m_slots[found->second];
}

void RegistryKey::set(RegistryValue value) {
  const auto [found, added] = m_index.try_emplace(foldedName(value.name), m_slots.size());
  if (!added) {
    RegistryValue& slot = m_slots[found->second];
    slot.type = value.type;
    slot.data = std::move(value.data);
    return;
  }
  m_slots.push_back(std::move(value));
  m_live.push_back(true);
}

void RegistryKey::erase(std::string_view name) {
  const auto found = m_index.find(foldedName(name));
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

void RegistryKey::compact() {
  std::vector<RegistryValue> slots;
  slots.reserve(m_index.size());
  m_index.clear();
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    if (m_live[i]) {
      m_index.emplace(foldedName(m_slots[i].name), slots.size());
      slots.push_back(std::move(m_slots[i]));
    }
  }
  m_slots = std::move(slots);
  m_live.assign(m_slots.size(), true);
  m_gaps = 0;
}

bool RegistryPathLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return pathOrder(x) < pathOrder(y); });
}

const RegistryKey* RegistryDocument::findKey(std::string_view path) const {
  const auto found = m_keys.find(path);
  return found == m_keys.end() ? nullptr : &found->second;
}

RegistryKey* RegistryDocument::findKey(std::string_view path) {
  const auto found = m_keys.find(path);
  return found == m_keys.end() ? nullptr : &found->second;
}

RegistryKey& RegistryDocument::createKey(std::string_view path) {
  const auto next = m_keys.lower_bound(path);
  if (next != m_keys.end() && sameRegistryName(next->first, path)) {
    return next->second;
  }
  // The root itself exists without a section of its own; every key below it gets one, as an
  // import creates the keys between a root and a key it names. A key's ancestors all exist
  // and its subkeys follow it directly, so the key just before `path` lies in the deepest
  // ancestor there is: only the keys below that one are made, and a deep path named again
  // and again costs one look-up instead of one per level.
  std::size_t end = path.find('\\');
  if (next != m_keys.begin()) {
    end = std::max(end, sharedComponentsEnd(std::prev(next)->first, path));
  }
  const auto make = [&](std::string_view keyPath) -> RegistryKey& {
    const std::size_t before = m_keys.size();
    const auto made = m_keys.try_emplace(next, std::string(keyPath), std::string(keyPath));
    if (m_keys.size() > before) {
      m_keyPathBytes += keyPath.size();
    }
    return made->second;
  };
  while (end < path.size()) {
    end = path.find('\\', end + 1);
    if (end == std::string_view::npos) {
      break;
    }
    make(path.substr(0, end));
  }
  return make(path);
}

void RegistryDocument::deleteKey(std::string_view path) {
  auto first = m_keys.lower_bound(path);
  auto last = first;
  const auto inside = [&](const std::string& candidate) {
    return sameRegistryName(candidate, path) ||
           (candidate.size() > path.size() && candidate[path.size()] == '\\' &&
            sameRegistryName(std::string_view(candidate).substr(0, path.size()), path));
  };
  while (last != m_keys.end() && inside(last->first)) {
    m_keyPathBytes -= last->first.size();
    ++last;
  }
  m_keys.erase(first, last);
}

std::vector<const RegistryKey*> RegistryDocument::keys() const {
  std::vector<const RegistryKey*> result;
  result.reserve(m_keys.size());
  for (const auto& entry : m_keys) {
    result.push_back(&entry.second);
  }
  return result;
}

bool RegistryDocument::operator==(const RegistryDocument& other) const {
  if (m_keys.size() != other.m_keys.size()) {
    return false;
  }
  return std::equal(
      m_keys.begin(), m_keys.end(), other.m_keys.begin(), [](const auto& a, const auto& b) {
        return a.second.path() == b.second.path() && a.second.values() == b.second.values();
      });
}

}  // namespace tintaro
