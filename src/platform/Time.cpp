/*
 * Keeps the game clock in one shared state that BeginFrame advances once per frame and the getters
 * only read. Scale and hold changes therefore reach the deltas at the next BeginFrame, not in the
 * current frame.
 */
#include "platform/Time.h"

#include <cmath>
#include <string>

#include "platform/EngineEvents.h"
#include "platform/Log.h"
#include "platform/Routine.h"

namespace eng {
namespace {

struct State {
  float delta = 0;
  float unscaledDelta = 0;
  double time = 0;
  double unscaled = 0;
  uint64_t frame = 0;
  float scale = 1;
  bool held = false;
};

State g;

}  // namespace

float Time::deltaTime() {
  return g.delta;
}
float Time::unscaledDeltaTime() {
  return g.unscaledDelta;
}
double Time::time() {
  return g.time;
}
double Time::unscaledTime() {
  return g.unscaled;
}
uint64_t Time::frameCount() {
  return g.frame;
}
float Time::timeScale() {
  return g.scale;
}

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) {
    Log::Warning("Time: refused time scale " + Log::Number(scale));
    return;
  }
  g.scale = scale;
  EngineEvents::TimeScaleSet(scale);
}

void Time::SetHeld(bool held) {
  g.held = held;
}
bool Time::held() {
  return g.held;
}

void Time::BeginFrame(float frameSeconds) {
  ++g.frame;
  g.unscaledDelta = frameSeconds;
  // With 0.02 s at scale 0.5, game time gains 0.01 and unscaled time 0.02; when held, game time
  // gains 0.
  g.delta = g.held ? 0.0f : frameSeconds * g.scale;
  g.time += g.delta;
  g.unscaled += frameSeconds;
}

void Time::Reset() {
  // Also returns the scale to 1 and ends a hold, without raising TimeScaleSet.
  g = State{};
}

double RoutineClockTime() {
  return g.time;
}
uint64_t RoutineClockFrame() {
  return g.frame;
}

}  // namespace eng
