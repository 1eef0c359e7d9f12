#include "platform/prefs/OpenPrefStore.h"

#include <string>
#include <system_error>

#include "platform/Log.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/sqlite/SqlitePrefStore.h"

namespace eng {
namespace {

// The one line that says this run's progress is not kept; a store that could be read is shown
// all the same, from a copy in memory, and nothing is written over it.
std::unique_ptr<PrefStore> InMemory(
    const std::filesystem::path& dataDir, const std::string& why,
    const std::vector<std::pair<std::string, PrefValue>>& rows = {}) {
  auto store = std::make_unique<MemoryPrefStore>();
  for (const auto& [key, value] : rows) store->Set(key, value);
  const std::string shown =
      rows.empty() ? "" : "; showing the " + std::to_string(rows.size()) + " stored keys, but";
  Log::Warning("prefs: cannot keep preferences in " + dataDir.string() + " (" + why + ")" + shown +
               (rows.empty() ? "; " : " ") + "progress will not be kept this run");
  return store;
}

}  // namespace

std::unique_ptr<PrefStore> OpenPrefStore(const std::filesystem::path& dataDir,
                                         std::chrono::milliseconds busyTimeout) {
  if (dataDir.empty()) return InMemory(dataDir, "there is no data folder");
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) return InMemory(dataDir, "cannot create the folder: " + ec.message());
  std::string why;
  std::unique_ptr<SqlitePrefStore> store =
      SqlitePrefStore::Open(dataDir / "prefs.sqlite3", &why, busyTimeout);
  if (!store) return InMemory(dataDir, why, SqlitePrefStore::ReadRows(dataDir / "prefs.sqlite3"));
  return store;
}

}  // namespace eng
