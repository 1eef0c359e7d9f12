// Opens the player's preference store in the data folder (section 9 of the design): the SQLite
// file when the folder can be written, otherwise a store in memory so the game still runs.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/PrefStore.h"

namespace eng {

// Creates dataDir if missing and opens dataDir/prefs.sqlite3. When the folder cannot be created
// or the file cannot be written, returns a MemoryPrefStore seeded with every row of the file that
// can be read (the player still sees their progress and settings) and logs one warning saying
// that progress will not be kept this run; nothing is written to the file. Never returns null and
// never throws. `busyTimeout` is how long a lock held by another program is waited for
// (SqlitePrefStore::Open).
std::unique_ptr<PrefStore> OpenPrefStore(
    const std::filesystem::path& dataDir,
    std::chrono::milliseconds busyTimeout = std::chrono::milliseconds(1000));

}  // namespace eng
