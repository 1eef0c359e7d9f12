/*
 * Loads the content folder into one Content value, gathering the errors of all readers in a single
 * list. A reader that fails does not stop the next, so one start can show the problems of several
 * files. Some readers need earlier results: enemies take the animations, and the arena takes the
 * enemies and levels. Checks across files follow, and a single error anywhere empties the value,
 * so callers get the whole content or none.
 */
#include "content/ContentLoader.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "audio/AudioClipsSource.h"
#include "content/AdsSettingsReader.h"
#include "content/AnimationReader.h"
#include "content/ArenaContentReader.h"
#include "content/CombatContentReader.h"
#include "content/EnemyContentReader.h"
#include "content/InputMapReader.h"
#include "content/LevelTable.h"
#include "content/LocaleTableReader.h"
#include "content/PlayerLevelTable.h"
#include "content/WorldContentReader.h"
#include "platform/Log.h"
#include "platform/files/Files.h"

namespace {

// The value of one reader's result, its errors moved to the whole start's list.
template <class T>
T Gather(eng::ContentResult<T> result, std::vector<eng::ContentError>& errors) {
  // The value is handed on even when there are errors, because later readers take it as input. The
  // explicit move on return is needed: a member of a parameter is not moved implicitly.
  errors.insert(errors.end(), std::make_move_iterator(result.errors.begin()),
                std::make_move_iterator(result.errors.end()));
  return std::move(result.value);
}

}  // namespace

eng::ContentResult<Content> ContentLoader::Read(const std::filesystem::path& dir,
                                                eng::ContentCache* cache,
                                                eng::ContentCache* localeCache) {
  eng::ContentResult<Content> result;
  // Both names refer into `result`, so changes made through them are what gets returned.
  auto& errors = result.errors;
  Content& c = result.value;
  c.dir = dir;
  // Stopping here gives one error in place of one for each file that cannot be found.
  if (!eng::Files::IsFolder(dir)) {
    errors.push_back({dir.string(), "", "the content folder does not exist"});
    return result;
  }

  const auto levelTableFile = dir / "levels.json";
  c.playerLevels = Gather(PlayerLevelTable::Load(dir / "player_levels.json"), errors);
  c.levels = Gather(LevelTable::Load(levelTableFile), errors);
  c.world = Gather(WorldContentReader::Load(dir), errors);
  c.ads = Gather(AdsSettingsReader::Load(dir / "ads.json"), errors);
  c.anim = Gather(AnimationReader::Load(dir / "anim", cache), errors);
  c.combat = Gather(CombatContentReader::Load(dir / "combat.json"), errors);
  c.enemies = Gather(EnemyContentReader::Load(dir / "enemies.json", c.anim), errors);
  // The level table's path goes along so that mismatches found while reading the arena can name
  // that file.
  c.arena = Gather(
      ArenaContentReader::Load(dir / "arena.json", c.enemies, c.levels, levelTableFile.string()),
      errors);
  c.input = Gather(InputMapReader::Load(dir / "input.json"), errors);
  c.languages = Gather(LocaleTableReader::Load(dir / "locale", localeCache), errors);

  // Everything in the arena stands on the terrain: on a smaller one the player and the enemies
  // fall below the world over and over. Only checked on files that read well.
  const float terrainX = static_cast<float>(c.world.cellsX) * c.world.cellSize;
  // The shorter side decides, and an exact fit passes: 100 x 120 cells of 1 m hold an arena with
  // halfSize 50, 100 m across, but not one with halfSize 51.
  const float terrainZ = static_cast<float>(c.world.cellsZ) * c.world.cellSize;
  const float arenaWidth = 2 * c.arena.halfSize;
  if (errors.empty() && std::min(terrainX, terrainZ) < arenaWidth) {
    errors.push_back({(dir / "gameplay_world.json").string(), "/terrain",
                      "covers " + eng::Log::Number(terrainX) + " x " + eng::Log::Number(terrainZ) +
                          " m (cellsX and cellsZ times cellSize), less than the arena's " +
                          eng::Log::Number(arenaWidth) + " m across (bounds/halfSize in " +
                          (dir / "arena.json").string() + ")"});
  }

  // Every clip the registry names must be there; a missing sound is a broken install.
  for (std::string_view name : AudioClipsSource::ClipNames()) {
    // Runs whatever the readers reported, and each missing file gets its own error. A missing
    // sound also holds back the text check below.
    auto file = c.SoundsDir() / (std::string(name) + ".wav");
    if (!eng::Files::Exists(file))
      errors.push_back({file.string(), "", "missing sound for clip " + std::string(name)});
  }
  // Texts that come from content reach the player too: each must be in the English table, so
  // every language translates it.
  if (errors.empty()) {
    // Takes the first language as English, so the locale reader must put it there and return at
    // least one; front() on an empty list is undefined.
    const eng::StringTable& english = c.languages.front().strings;
    const std::string table = (dir / "locale" / "en.json").string();
    // The text itself is the key looked up, so a change of spelling in the content needs the same
    // change in the table.
    auto need = [&](const std::string& text, const std::filesystem::path& file,
                    const std::string& where) {
      if (!english.contains(text))
        errors.push_back({file.string(), where,
                          "\"" + text + "\" is shown to the player but is not in " + table});
    };
    for (size_t i = 0; i < c.levels.size(); ++i)
      need(c.levels[i].ui.enemyName, levelTableFile,
           "/levels/" + std::to_string(i) + "/levelUiInfo/enemyName");
    for (const WorldContent::Button& b : c.world.buttons)
      need(b.label, dir / "gameplay_world.json", "the label of " + b.name);
    for (const EnemyKind& kind : c.enemies.kinds)
      for (size_t a = 0; a < kind.attacks.size(); ++a)
        need(kind.DeathCause(a), dir / "enemies.json",
             "the death text of " + kind.name + "'s attack " + std::to_string(a) +
                 " (its title and the attack's)");
  }
  // Clears the value but not the errors, so that half-read content cannot be used by mistake.
  if (!errors.empty()) c = Content{};
  return result;
}

// Adds one line per error to `problems` without clearing what it already holds, then returns the
// content only if the read was free of errors.
std::optional<Content> ContentLoader::Load(const std::filesystem::path& dir,
                                           std::vector<std::string>& problems,
                                           eng::ContentCache* cache,
                                           eng::ContentCache* localeCache) {
  auto result = Read(dir, cache, localeCache);
  for (const eng::ContentError& e : result.errors) problems.push_back(e.Line());
  if (!result.ok()) return std::nullopt;
  return std::move(result.value);
}
