#include "platform/prefs/MemoryPrefStore.h"

namespace eng {

std::optional<PrefValue> MemoryPrefStore::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryPrefStore::Set(std::string_view key, const PrefValue& value) {
  // A key already held is rewritten in place: only a new key makes a string.
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = value;
    return;
  }
  values_.emplace(std::string(key), value);
}

void MemoryPrefStore::Delete(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPrefStore::DeleteAll() {
  values_.clear();
}

std::vector<std::pair<std::string, PrefValue>> MemoryPrefStore::All() const {
  return {values_.begin(), values_.end()};
}

}  // namespace eng
