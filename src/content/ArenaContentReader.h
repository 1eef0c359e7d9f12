// Reads the level's content (data/arena.json) and checks it against the enemy kinds and the
// level table, so what level selection shows of a level is what the level plays.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "flow/LevelEntry.h"
#include "platform/ContentProblems.h"
#include "scenes/level/ArenaContent.h"

struct EnemyContent;

class ArenaContentReader {
 public:
  // Every problem of the file goes to `problems`, which names it in its lines; `levels` are
  // checked against the monsters (indices, targets, and what level selection shows of each
  // level's enemy), their problems going to `levelProblems`.
  static ArenaContent Load(const std::filesystem::path& file, eng::ContentProblems& problems,
                           const EnemyContent& enemies, const std::vector<LevelEntry>& levels,
                           eng::ContentProblems& levelProblems);
  // The same, appending "file: JSON pointer: what is wrong" lines.
  static ArenaContent Load(const std::filesystem::path& file, const EnemyContent& enemies,
                           const std::vector<LevelEntry>& levels, std::string_view levelsSource,
                           std::vector<std::string>& problems);
};
