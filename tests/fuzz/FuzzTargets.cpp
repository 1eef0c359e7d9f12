#include "FuzzTargets.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Scenario.h"
#include "app/StepRegistry.h"
#include "content/AdsSettingsReader.h"
#include "content/LevelTable.h"
#include "content/PlayerLevelTable.h"
#include "content/WorldContentReader.h"
#include "platform/Log.h"
#include "platform/prefs/OpenPrefStore.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// A folder of this process's own for the targets that read files; in memory where there is one.
const fs::path& WorkFolder() {
  static const fs::path folder = [] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("arena-fuzz-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
  }();
  return folder;
}

void WriteFile(const fs::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

void Setup() {
  static const bool done = [] {
    // Thousands of rejected inputs a second: their problem lines would drown the fuzzer's.
    eng::Log::SetStderrEnabled(false);
    RegisterExtraSteps();
    return true;
  }();
  (void)done;
}

std::string ShippedText(const char* file) {
  std::ifstream in(fs::path(ARENA_CONTENT_DIR) / file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first byte says which of the two files gets the rest; the other is the shipped one, read
// once (a content folder changing under a long run must not look like a crash of the loader).
void WorldContentTarget(const uint8_t* data, size_t size) {
  if (size == 0) return;
  static const char* const kFiles[] = {"gameplay_world.json", "pools.json"};
  static const std::string kShipped[] = {ShippedText(kFiles[0]), ShippedText(kFiles[1])};
  const fs::path dir = WorkFolder() / "world";
  fs::create_directories(dir);
  const int pick = data[0] & 1;
  const std::string& other = kShipped[1 - pick];
  WriteFile(dir / kFiles[1 - pick], reinterpret_cast<const uint8_t*>(other.data()), other.size());
  WriteFile(dir / kFiles[pick], data + 1, size - 1);
  WorldContentReader::Load(dir);
}

void ScenarioTarget(const uint8_t* data, size_t size) {
  const fs::path file = WorkFolder() / "scenario.json";
  WriteFile(file, data, size);
  std::vector<std::string> problems;
  Scenario::Load(file.string(), problems);
}

// The bytes are prefs.sqlite3 as the game finds it: open (check, set aside, seed), read every
// key, write one and close, as a run would.
void PrefStoreTarget(const uint8_t* data, size_t size) {
  const fs::path dir = WorkFolder() / "data";
  fs::remove_all(dir);
  fs::create_directories(dir);
  WriteFile(dir / "prefs.sqlite3", data, size);
  auto store = eng::OpenPrefStore(dir);
  for (const auto& [key, value] : store->All()) store->Get(key);
  store->Set("fuzz", 1);
  store->Save();
}

}  // namespace

const std::vector<std::string>& TargetNames() {
  static const std::vector<std::string> names = {"level_table",   "player_levels", "ads_settings",
                                                 "world_content", "scenario",      "pref_store"};
  return names;
}

bool Run(std::string_view target, const uint8_t* data, size_t size) {
  Setup();
  if (target == "level_table") {
    LevelTable::Parse(Text(data, size), "levels.json");
  } else if (target == "player_levels") {
    PlayerLevelTable::Parse(Text(data, size), "player_levels.json");
  } else if (target == "ads_settings") {
    AdsSettingsReader::Parse(Text(data, size), "ads.json");
  } else if (target == "world_content") {
    WorldContentTarget(data, size);
  } else if (target == "scenario") {
    ScenarioTarget(data, size);
  } else if (target == "pref_store") {
    PrefStoreTarget(data, size);
  } else {
    return false;
  }
  return true;
}

}  // namespace fuzz
