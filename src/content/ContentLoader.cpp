#include "content/ContentLoader.h"

#include <algorithm>
#include <deque>

#include "audio/AudioClipsSource.h"
#include "content/AdsSettingsReader.h"
#include "content/AnimationReader.h"
#include "content/ArenaContentReader.h"
#include "content/CombatContentReader.h"
#include "content/EnemyContentReader.h"
#include "content/InputMapReader.h"
#include "content/LevelTable.h"
#include "content/PlayerLevelTable.h"
#include "content/WorldContentReader.h"
#include "platform/Log.h"
#include "platform/files/Files.h"

std::optional<Content> ContentLoader::Load(const std::filesystem::path& dir,
                                           std::vector<std::string>& problems) {
  const size_t before = problems.size();
  Content c;
  c.dir = dir;
  if (!eng::Files::IsFolder(dir)) {
    problems.push_back(dir.string() + ": the content folder does not exist");
    return std::nullopt;
  }

  // One list per file read, each naming its file; a deque, so a list handed out stays put.
  std::deque<eng::ContentProblems> lists;
  auto list = [&](const std::filesystem::path& file) -> eng::ContentProblems& {
    return lists.emplace_back(file.string());
  };
  const auto levelTableFile = dir / "levels.json";
  c.playerLevels =
      PlayerLevelTable::Load(dir / "player_levels.json", list(dir / "player_levels.json"));
  c.levels = LevelTable::Load(levelTableFile, list(levelTableFile));
  c.world = WorldContentReader::Load(dir, list(dir / "gameplay_world.json"));
  c.ads = AdsSettingsReader::Load(dir / "ads.json", list(dir / "ads.json"));
  c.anim = AnimationReader::Load(dir / "anim", list(dir / "anim" / "*.json"));
  c.combat = CombatContentReader::Load(dir / "combat.json", list(dir / "combat.json"));
  c.enemies = EnemyContentReader::Load(dir / "enemies.json", list(dir / "enemies.json"), c.anim);
  c.arena = ArenaContentReader::Load(dir / "arena.json", list(dir / "arena.json"), c.enemies,
                                     c.levels, list(levelTableFile));
  c.input = InputMapReader::Load(dir / "input.json", list(dir / "input.json"));
  for (eng::ContentProblems& l : lists) {
    auto lines = l.Take();
    problems.insert(problems.end(), lines.begin(), lines.end());
  }

  // Everything in the arena stands on the terrain: on a smaller one the player and the enemies
  // fall below the world over and over. Only checked on files that read well.
  const float terrainX = static_cast<float>(c.world.cellsX) * c.world.cellSize;
  const float terrainZ = static_cast<float>(c.world.cellsZ) * c.world.cellSize;
  const float arenaWidth = 2 * c.arena.halfSize;
  if (problems.size() == before && std::min(terrainX, terrainZ) < arenaWidth) {
    problems.push_back((dir / "gameplay_world.json").string() + ": /terrain: covers " +
                       eng::Log::Number(terrainX) + " x " + eng::Log::Number(terrainZ) +
                       " m (cellsX and cellsZ times cellSize), less than the arena's " +
                       eng::Log::Number(arenaWidth) + " m across (bounds/halfSize in " +
                       (dir / "arena.json").string() + ")");
  }

  // Every clip the registry names must be there; a missing sound is a broken install.
  for (std::string_view name : AudioClipsSource::ClipNames()) {
    auto file = c.SoundsDir() / (std::string(name) + ".wav");
    if (!eng::Files::Exists(file))
      problems.push_back(file.string() + ": missing sound for clip " + std::string(name));
  }
  if (problems.size() != before) return std::nullopt;
  return c;
}
