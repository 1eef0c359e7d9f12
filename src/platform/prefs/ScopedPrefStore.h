// The player's preference store for one run: opened in the data folder (OpenPrefStore) and
// installed for PlayerPrefs until the guard goes, on every way out of the run, early or not.
// Keep it alive past the engine: objects write to the store until they are destroyed.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/PrefStore.h"

namespace eng {

class ScopedPrefStore {
 public:
  explicit ScopedPrefStore(const std::filesystem::path& dataDir);
  // Uninstalls the store, then closes it.
  ~ScopedPrefStore();
  ScopedPrefStore(const ScopedPrefStore&) = delete;
  ScopedPrefStore& operator=(const ScopedPrefStore&) = delete;

  PrefStore& store() const { return *store_; }

 private:
  std::unique_ptr<PrefStore> store_;
};

}  // namespace eng
