// Reads the enemies' tuning and looks (data/enemies.json) and checks every kind against the
// animator controllers its model plays, so a running enemy never plays a state it lacks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ContentProblems.h"
#include "scenes/templates/EnemyContent.h"

namespace eng {
class AnimationLibrary;
}

class EnemyContentReader {
 public:
  // Checks every kind against the controllers of `anim` (attack, hit and death states, the
  // "Speed" float, an "AiHit" key frame for attacks timed by it). Every problem goes to
  // `problems`, which names the file in its lines.
  static EnemyContent Load(const std::filesystem::path& file, eng::ContentProblems& problems,
                           const eng::AnimationLibrary& anim);
  // The same, appending "file: JSON pointer: what is wrong" lines.
  static EnemyContent Load(const std::filesystem::path& file, const eng::AnimationLibrary& anim,
                           std::vector<std::string>& problems);
};
