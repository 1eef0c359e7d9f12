/*
 * Owns the settings and overlay that the three networks share, and moves their timed work on from
 * one hook per frame.
 */
#include "platform/ads/sim/SimulatedAdNetworks.h"

#include <nlohmann/json.hpp>

#include "platform/Time.h"

namespace eng {

SimulatedAdNetworks::SimulatedAdNetworks(AdSimSettings settings)
    : settings_(settings),
      mobile_(settings_, overlay_),
      video_(settings_, overlay_),
      cache_(settings_, overlay_) {}

void SimulatedAdNetworks::Attach(Engine& engine) {
  engine.AddPhaseHook(Phase::Input, [this](float) { Tick(); });
}

void SimulatedAdNetworks::Apply(const nlohmann::json& value) {
  settings_.Apply(value);
  if (auto c = value.find("cache"); c != value.end())
    if (auto r = c->find("ready"); r != c->end()) cache_.SetReadyNow(r->get<bool>());
}

void SimulatedAdNetworks::Tick() {
  const double now = Time::unscaledTime();
  mobile_.Tick(now);
  cache_.Tick(now);
  overlay_.Tick(Time::unscaledDeltaTime());
  // Last, so that work queued by handlers during the ticks above runs in this same frame.
  mobile_.executor().Drain();
}

}  // namespace eng
