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
  // Held: from the next frame on, game time stands still (deltaTime 0) whatever the scale, as
  // a phone pauses the game's activity under another one (a full-screen advert). The scale
  // itself is untouched, so the game's own rule of scale 1 holds throughout. Real time runs on.
  static void SetHeld(bool held);
  static bool held();

  // Written by the engine at the start of each frame.
  static void BeginFrame(float frameSeconds);
  static void Reset();
};

}  // namespace eng
