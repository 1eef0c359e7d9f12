// Runs an engine's frames at a fixed step, and times them, for the scenario benchmarks.
#pragma once

#include <chrono>

#include "platform/Engine.h"

namespace bench {

inline void RunFrames(eng::Engine& engine, int count, float dt) {
  for (int i = 0; i < count; ++i) engine.Frame(dt);
}

// Runs `count` frames and returns the mean wall-clock microseconds per frame.
inline double MicrosPerFrame(eng::Engine& engine, int count, float dt) {
  const auto start = std::chrono::steady_clock::now();
  RunFrames(engine, count, dt);
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(end - start).count() / count;
}

}  // namespace bench
