// Reads the level's content (data/arena.json) and checks it against the enemy kinds and the
// level table, so what level selection shows of a level is what the level plays.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "flow/LevelEntry.h"
#include "platform/content/ContentReader.h"
#include "scenes/level/ArenaContent.h"

struct EnemyContent;

class ArenaContentReader {
 public:
  // Every problem of the file goes through `reader`; `levels` are checked against the monsters
  // (indices, targets, and what level selection shows of each level's enemy), their problems
  // naming `levelsSource`, the level table's file.
  static ArenaContent Read(const nlohmann::json& doc, eng::ContentReader& reader,
                           const EnemyContent& enemies, const std::vector<LevelEntry>& levels,
                           std::string_view levelsSource);
  static eng::ContentResult<ArenaContent> Load(const std::filesystem::path& file,
                                               const EnemyContent& enemies,
                                               const std::vector<LevelEntry>& levels,
                                               std::string_view levelsSource);
};
