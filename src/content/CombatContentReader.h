// Reads the fight's tuning (data/combat.json): hit volumes and beam, the feel of a landed hit,
// the difficulty factors and the test enemy, each number checked against its range.
#pragma once

#include <filesystem>

#include "platform/content/ContentReader.h"
#include "scenes/gameplay/CombatContent.h"

class CombatContentReader {
 public:
  static CombatContent Read(const nlohmann::json& doc, eng::ContentReader& reader);
  static eng::ContentResult<CombatContent> Load(const std::filesystem::path& file);
};
