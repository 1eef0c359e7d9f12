#include "platform/prefs/MemoryPrefStore.h"

namespace eng {

std::optional<PrefValue> MemoryPrefStore::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryPrefStore::Set(std::string_view key, const PrefValue& value) {
  values_.insert_or_assign(std::string(key), value);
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
