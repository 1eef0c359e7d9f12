// Game time as the game reads it. deltaTime is the frame's time multiplied by timeScale; all
// timers, routines, tweens and physics run on it, so a time scale of 0 freezes the game.
#pragma once

#include <cstdint>

namespace eng {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();          // game seconds since start
  static double unscaledTime();  // real (frame) seconds since start
  static uint64_t frameCount();
  static float timeScale();
  // Negative or non-finite values are refused with a warning; the old scale stays.
  static void SetTimeScale(float scale);

  // Written by the engine at the start of each frame.
  static void BeginFrame(float frameSeconds);
  static void Reset();
};

}  // namespace eng
