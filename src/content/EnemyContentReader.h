// Reads the enemies' tuning and looks (data/enemies.json) and checks every kind against the
// animator controllers its model plays, so a running enemy never plays a state it lacks.
#pragma once

#include <filesystem>

#include "platform/content/ContentReader.h"
#include "scenes/templates/EnemyContent.h"

namespace eng {
class AnimationLibrary;
}

class EnemyContentReader {
 public:
  // Checks every kind against the controllers of `anim` (attack, hit and death states, the
  // "Speed" float, an "AiHit" key frame for attacks timed by it).
  static EnemyContent Read(const nlohmann::json& doc, eng::ContentReader& reader,
                           const eng::AnimationLibrary& anim);
  // Keeps the kinds that read well after a problem, so the arena's check against them reports
  // only its own problems.
  static eng::ContentResult<EnemyContent> Load(const std::filesystem::path& file,
                                               const eng::AnimationLibrary& anim);
};
