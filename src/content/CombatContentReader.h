// Reads the fight's tuning (data/combat.json): hit volumes and beam, the feel of a landed hit,
// the difficulty factors and the test enemy, each number checked against its range.
#pragma once

#include <filesystem>

#include "platform/ContentProblems.h"
#include "scenes/gameplay/CombatContent.h"

class CombatContentReader {
 public:
  // Every problem goes to `problems`, which names the file in its lines.
  static CombatContent Load(const std::filesystem::path& file, eng::ContentProblems& problems);
};
