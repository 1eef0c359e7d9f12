#include "platform/prefs/OpenPrefStore.h"

#include <string>
#include <system_error>

#include "platform/Log.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/sqlite/SqlitePrefStore.h"

namespace eng {
namespace {

std::unique_ptr<PrefStore> InMemory(const std::filesystem::path& dataDir, const std::string& why) {
  Log::Warning("prefs: cannot keep preferences in " + dataDir.string() + " (" + why +
               "); progress will not be kept this run");
  return std::make_unique<MemoryPrefStore>();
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
  if (!store) return InMemory(dataDir, why);
  return store;
}

}  // namespace eng
