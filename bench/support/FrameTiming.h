// Runs an engine's frames at a fixed step, and times them, for the scenario benchmarks.
#pragma once

#include <time.h>

#include <chrono>

#include "platform/Engine.h"

namespace bench {

inline void RunFrames(eng::Engine& engine, int count, float dt) {
  for (int i = 0; i < count; ++i) engine.Frame(dt);
}

// Mean microseconds per frame, by the wall clock and by this thread's processor time. On a
// machine shared with other work the second leaves out the time spent waiting for a core, which
// is most of the spread between runs.
struct FrameCost {
  double wall = 0.0;
  double cpu = 0.0;
};

inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline FrameCost CostPerFrame(eng::Engine& engine, int count, float dt) {
  const double cpu0 = ThreadSeconds();
  const auto start = std::chrono::steady_clock::now();
  RunFrames(engine, count, dt);
  const auto end = std::chrono::steady_clock::now();
  const double cpu = ThreadSeconds() - cpu0;
  return {std::chrono::duration<double, std::micro>(end - start).count() / count,
          cpu * 1e6 / count};
}

// Runs `count` frames and returns the mean wall-clock microseconds per frame.
inline double MicrosPerFrame(eng::Engine& engine, int count, float dt) {
  const auto start = std::chrono::steady_clock::now();
  RunFrames(engine, count, dt);
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(end - start).count() / count;
}

}  // namespace bench
