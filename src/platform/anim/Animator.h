// Runs an AnimatorController on its object: parameters the game sets by name or hashed id,
// the current state and cross-fade, the pose of the model's parts, and key-frame events that
// call named operations. Advanced by AnimationSystem in Phase::Animation; inactive ones pause
// and start over from their entry state when active again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/anim/AnimatorController.h"

namespace eng {

class GameObject;

class Animator final : public Behaviour {
  ENG_COMPONENT(Animator)
 public:
  ~Animator() override;

  void Awake() override;
  void OnEnable() override;
  // Going inactive or disabled forgets the running state and the parameter values: when it is
  // active again it starts over from the entry state with the defaults, so a revived monster
  // stands up. Values set while it is inactive are kept for that new start.
  void OnDisable() override;
  // The state document: "animator", each parameter's current value by name.
  void Describe(nlohmann::json& entry) const override;

  // A stable 32-bit hash (FNV-1a) of a name; the same in every run and build.
  static int StringToHash(std::string_view name);

  // Unknown parameters (or a wrong type) warn once per animator and name and change nothing.
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  bool HasParameter(int id) const;

  // Jumps to a state at once (no cross-fade), at a normalized time. Unknown names warn.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  void CrossFade(std::string_view stateName, float duration);
  std::string_view GetCurrentStateName() const;
  bool IsInState(std::string_view stateName) const;
  bool IsInTransition() const { return fadeTo_ >= 0; }
  // Time in the current state in passes of its clip: 0.5 half way through the first, 1.25 a
  // quarter into the second (looping) pass. Non-looping states stop counting at 1.
  float normalizedTime() const;
  // Seconds of playback, at today's speeds, from the start of `stateName` to the first key-frame
  // event calling `op` in its clip; negative when the state or the event is missing. What an
  // AI needs to announce a blow that a key frame lands.
  float EventSeconds(std::string_view stateName, std::string_view op) const;

  void SetController(std::shared_ptr<const AnimatorController> c);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Phase::Animation: advances by dt * speed, takes transitions, applies the pose and fires
  // the events crossed. Called by AnimationSystem; tests may call it directly.
  void Advance(float dt);
  // Hit-stop: the pose stands still and nothing advances for `seconds` of game time (a longer
  // hold already running wins). The time scale is left alone, so the rest of the scene runs on.
  void Hold(float seconds);
  bool held() const { return hold_ > 0.0f; }

  // Current parameter values, in the controller's order (state document, tests).
  struct ParameterValue {
    int id = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float f = 0.0f;
    int i = 0;
    bool b = false;  // bools and triggers
  };
  const std::vector<ParameterValue>& parameterValues() const { return values_; }
  std::string_view ParameterName(size_t index) const;

  float speed = 1.0f;  // playback rate of every state, 1 normal

 private:
  struct Binding {
    const AnimationClip* clip = nullptr;
    std::vector<Ref<GameObject>> targets;  // one per track; absent parts are skipped
  };
  ParameterValue* Find(int id, AnimatorParameterType type, const char* what);
  const ParameterValue* Find(int id) const;
  void Reset();
  void Enter(int state, float timeSeconds);
  void TakeTransitions();
  bool ConditionsHold(const AnimatorTransition& t) const;
  void Consume(const AnimatorTransition& t);
  void FireEvents(const AnimatorState& state, float from, float to);
  void ApplyPose();
  const Binding& Bind(const AnimationClip& clip);
  void Warn(std::string_view kind, std::string_view name) const;

  std::shared_ptr<const AnimatorController> controller_;
  const AnimatorController* bound_ = nullptr;  // the controller values_ were built for
  std::vector<ParameterValue> values_;
  int state_ = -1;
  float time_ = 0.0f;      // seconds in the current state, before looping
  int fadeTo_ = -1;        // target state of a running cross-fade, -1 none
  float fadeTime_ = 0.0f;  // seconds of the target state played so far
  float fadeElapsed_ = 0.0f;
  float fadeDuration_ = 0.0f;
  bool fresh_ = true;  // entered the state this frame: events at its time fire too
  bool fadeFresh_ = false;
  std::vector<Binding> bindings_;
  mutable std::unordered_set<std::string> warned_;
  bool registered_ = false;
  float hold_ = 0.0f;  // seconds of hit-stop left
};

}  // namespace eng
