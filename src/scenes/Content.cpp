/*
 * Builds one Content from the files of the content folder, or returns nothing when a problem
 * turned up. Load runs the loaders one after another, gathers their problems in the caller's list
 * and keeps going after a failure, so that one start can show the faults of several files. Some
 * loaders take the results of earlier ones, so their order matters.
 */
#include "scenes/Content.h"

#include <system_error>

#include "ads/AdsSettings.h"
#include "audio/AudioClipsSource.h"
#include "flow/LevelTable.h"
#include "platform/files/Files.h"
#include "progression/PlayerLevelTable.h"
#include "scenes/AnimationContent.h"

std::optional<Content> Content::Load(const std::filesystem::path& dir,
                                     std::vector<std::string>& problems) {
  // Lines the caller already had do not count against this load: with 2 before and still 2 at the
  // end, the content is returned.
  const size_t before = problems.size();
  Content c;
  c.dir = dir;
  if (!eng::Files::IsFolder(dir)) {
    problems.push_back(dir.string() + ": the content folder does not exist");
    return std::nullopt;
  }

  const auto levelsFile = dir / "player_levels.json";
  auto levels = PlayerLevelTable::Load(levelsFile, levelsFile.string());
  problems.insert(problems.end(), levels.problems.begin(), levels.problems.end());
  c.playerLevels = std::move(levels.rows);

  const auto levelTableFile = dir / "levels.json";
  auto levelTable = LevelTable::Load(levelTableFile, levelTableFile.string());
  problems.insert(problems.end(), levelTable.problems.begin(), levelTable.problems.end());
  c.levels = std::move(levelTable.levels);
  c.world = WorldContent::Load(dir, problems);
  const auto adsFile = dir / "ads.json";
  c.ads = AdsSettings::Load(adsFile, adsFile.string(), problems);
  c.anim = anim_content::Load(dir / "anim", problems);
  c.combat = CombatContent::Load(dir / "combat.json", problems);
  // Enemies are loaded against the animation library, and the arena against enemies and levels, so
  // those must be filled in by then.
  c.enemies = EnemyContent::Load(dir / "enemies.json", c.anim, problems);
  c.arena = ArenaContent::Load(dir / "arena.json", c.enemies, c.levels, levelTableFile.string(),
                               problems);

  // Every clip the registry names must be there; a missing sound is a broken install.
  for (std::string_view name : AudioClipsSource::ClipNames()) {
    auto file = c.SoundsDir() / (std::string(name) + ".wav");
    if (!eng::Files::Exists(file))
      problems.push_back(file.string() + ": missing sound for clip " + std::string(name));
  }
  if (problems.size() != before) return std::nullopt;
  return c;
}
