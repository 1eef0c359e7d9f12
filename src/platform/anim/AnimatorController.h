// The state machine an Animator runs: parameters, states with clips, and transitions with
// conditions, exit times and cross-fades. An asset shared by every animator that uses it;
// the running state (current state, times, parameter values) lives in the Animator.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace eng {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int id = 0;  // Animator::StringToHash(name)
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode : uint8_t {
  If,        // bool true, or trigger set (the transition that fires consumes the trigger)
  IfNot,     // bool false
  Greater,   // float or int above threshold
  Less,      // float or int below threshold
  Equals,    // int equals threshold
  NotEqual,  // int differs from threshold
};

struct AnimatorCondition {
  int parameter = 0;  // parameter id
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be null: the state just holds the pose
  float speed = 1.0f;
  bool loop = false;
};

struct AnimatorTransition {
  int from = -1;                              // state index, or kAnyState
  int to = 0;                                 // state index
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized time of `from` (0..1 of a pass) at which it may fire
  float duration = 0.0f;  // cross-fade, seconds
  bool canTransitionToSelf = false;  // any-state transitions only
};

class AnimatorController {
 public:
  static constexpr int kAnyState = -1;

  int AddParameter(std::string_view name, AnimatorParameterType type);
  // Returns the state's index. The first state added is the default until SetDefaultState.
  int AddState(std::string_view name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f,
               bool loop = true);
  AnimatorTransition& AddTransition(int from, int to, float duration = 0.0f);
  AnimatorTransition& AddAnyStateTransition(int to, float duration = 0.0f);
  void SetDefaultState(int state) { defaultState_ = state; }

  int FindState(std::string_view name) const;  // -1 when absent
  const AnimatorParameter* FindParameter(int id) const;
  int ParameterIndex(int id) const;  // -1 when absent

  std::string name;
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  AnimatorParameter& parameter(int index) { return parameters_[static_cast<size_t>(index)]; }
  AnimatorState& state(int index) { return states_[static_cast<size_t>(index)]; }
  int defaultState() const { return defaultState_; }

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = 0;
};

}  // namespace eng
