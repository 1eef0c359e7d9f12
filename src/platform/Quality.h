// The engine's graphics quality level (0 low, 1 medium, 2 high). The renderer reads it; the game
// sets it from the stored setting. Out-of-range levels are clamped with a warning.
#pragma once

namespace eng {

class Quality {
 public:
  static constexpr int kLevels = 3;
  static int GetQualityLevel();
  static void SetQualityLevel(int level);
};

}  // namespace eng
