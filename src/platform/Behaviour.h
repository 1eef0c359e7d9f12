// A component with an enabled flag and the engine's lifecycle hooks. Every hook is an empty
// virtual; the frame order they run in is fixed by Engine::Frame.
#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace eng {

class Collider;

class Behaviour : public Component {
 public:
  // Runs when the behaviour becomes active and enabled, including the first time after Awake.
  virtual void OnEnable() {}
  // Runs once, at the start of the first frame in which the behaviour is active and enabled.
  virtual void Start() {}
  // Runs every frame while active and enabled, in creation order.
  virtual void Update() {}
  // Runs every frame after routines and timers.
  virtual void LateUpdate() {}
  // Runs when the behaviour stops being active and enabled, and before it is destroyed.
  virtual void OnDisable() {}
  // Runs after the physics steps of a frame for each new overlap with a trigger.
  virtual void OnTriggerEnter(Collider&) {}
  // Runs when the app gains or loses the input focus.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}

  // The state document: the enabled flag, under "enabled" by type name.
  void Describe(nlohmann::json& entry) const override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  // Named timer: calls operation `op` of this component after `seconds` of game time. Timers
  // keep running while the object is inactive and end with the component.
  void Invoke(std::string_view op, float seconds);
  void InvokeRepeating(std::string_view op, float seconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view op);
  bool IsInvoking(std::string_view op) const;

  // Starts a step routine; it runs at once up to its first wait. It stops when the object
  // becomes inactive or is destroyed and is not resumed by activating the object again.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

 protected:
  Behaviour() = default;

 private:
  friend class Engine;
  friend class Scheduler;
  friend class GameObject;
  // Whether the class overrides Update / LateUpdate; the frame skips the others without a call.
  bool hasUpdate_ = true;
  bool hasLateUpdate_ = true;
  bool enabled_ = true;
  bool live_ = false;     // awoken, enabled and active in the hierarchy: OnEnable has run
  bool started_ = false;  // Start has run
  int routines_ = 0;      // routines running for this behaviour, so deactivation can skip most
  size_t updateSlot_ = 0;
};

}  // namespace eng
