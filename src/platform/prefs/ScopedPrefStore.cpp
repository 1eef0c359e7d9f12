#include "platform/prefs/ScopedPrefStore.h"

#include "platform/PlayerPrefs.h"
#include "platform/prefs/OpenPrefStore.h"

namespace eng {

ScopedPrefStore::ScopedPrefStore(const std::filesystem::path& dataDir)
    : store_(OpenPrefStore(dataDir)) {
  PlayerPrefs::Install(store_.get());
}

ScopedPrefStore::~ScopedPrefStore() {
  // Another store installed since (a test's) is left alone.
  if (PlayerPrefs::Store() == store_.get()) PlayerPrefs::Install(nullptr);
}

}  // namespace eng
