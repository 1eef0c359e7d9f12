// A preference store that lives in memory only: what the game runs on when the data folder
// cannot be written, and what tests use when they do not care about the disk.
#pragma once

#include <map>
#include <string>

#include "platform/PrefStore.h"

namespace eng {

class MemoryPrefStore : public PrefStore {
 public:
  std::optional<PrefValue> Get(std::string_view key) const override;
  void Set(std::string_view key, const PrefValue& value) override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, PrefValue>> All() const override;
  void Save() override {}
  bool IsVolatile() const override { return true; }

 private:
  // std::less<> lets Get and Delete look up a string_view without building a string.
  std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace eng
