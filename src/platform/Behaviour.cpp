/*
 * Passes timers and routines to the engine's scheduler, and changes of the enabled flag to the
 * engine itself. Timers refer to operations by id, looked up from a name.
 */
#include "platform/Behaviour.h"

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace eng {

void Behaviour::SetEnabled(bool enabled) {
  // Setting the same value again returns early, so the engine refreshes only on a real change.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Engine::Get().RefreshLive(*this);
}

void Behaviour::Invoke(std::string_view op, float seconds) {
  // A repeat interval of 0 makes the timer fire once.
  InvokeRepeating(op, seconds, 0);
}

void Behaviour::InvokeRepeating(std::string_view op, float seconds, float repeatSeconds) {
  OpId id = OpIdOf(op);
  // The name is checked when the timer is set, so a misspelt one warns here and adds no timer.
  if (!HasOp(id)) {
    Log::Warning("Object '" + gameObject().Path() + "': " + std::string(TypeName()) +
                 " has no operation '" + std::string(op) + "' to invoke");
    return;
  }
  // The due time is absolute: 2.5 seconds asked for at game time 10 is due at 12.5.
  Engine::Get().scheduler().AddTimer(*this, id, Time::time() + seconds, repeatSeconds);
}

void Behaviour::CancelInvoke() {
  Engine::Get().scheduler().CancelTimers(*this, 0);
}
void Behaviour::CancelInvoke(std::string_view op) {
  Engine::Get().scheduler().CancelTimers(*this, OpIdOf(op));
}
bool Behaviour::IsInvoking(std::string_view op) const {
  return Engine::Get().scheduler().HasTimer(*this, OpIdOf(op));
}

void Behaviour::StartCoroutine(Routine routine) {
  // An inactive object runs no routines: one started now would be stopped before its first step.
  if (!gameObject().activeInHierarchy()) {
    Log::Warning("Object '" + gameObject().Path() + "': " + std::string(TypeName()) +
                 " cannot start a routine while inactive");
    return;
  }
  Engine::Get().scheduler().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopAllCoroutines() {
  Engine::Get().scheduler().StopRoutines(*this);
}

void Behaviour::Describe(nlohmann::json& entry) const {
  // Adds a key inside "enabled", so behaviours of different types described into the same entry
  // keep separate flags.
  entry["enabled"][std::string(TypeName())] = enabled_;
}

}  // namespace eng
