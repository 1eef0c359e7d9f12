/*
 * Builds the state machine and looks things up in it. Parameters, states and transitions are
 * appended to vectors, and a position in a vector is the index callers use, so a state has to be
 * added before a transition can lead to it. Lookups scan from the front: of two entries with the
 * same name or id, the first wins.
 */
#include "platform/anim/AnimatorController.h"

#include <cassert>

#include "platform/anim/Animator.h"

namespace eng {

int AnimatorController::AddParameter(std::string_view name, AnimatorParameterType type) {
  AnimatorParameter& p = parameters_.emplace_back();
  p.name = name;
  p.id = Animator::StringToHash(name);
  p.type = type;
  return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddState(std::string_view name, std::shared_ptr<const AnimationClip> clip,
                                 float speed, bool loop) {
  AnimatorState& s = states_.emplace_back();
  s.name = name;
  s.clip = std::move(clip);
  s.speed = speed;
  s.loop = loop;
  return static_cast<int>(states_.size()) - 1;
}

AnimatorTransition& AnimatorController::AddTransition(int from, int to, float duration) {
  assert(to >= 0 && to < static_cast<int>(states_.size()) && "transition to an unknown state");
  // The returned reference points into transitions_, so finish filling in conditions and exit time
  // before adding another transition, which may move the elements.
  AnimatorTransition& t = transitions_.emplace_back();
  t.from = from;
  t.to = to;
  t.duration = duration;
  return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(int to, float duration) {
  return AddTransition(kAnyState, to, duration);
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::ParameterIndex(int id) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].id == id) return static_cast<int>(i);
  return -1;
}

const AnimatorParameter* AnimatorController::FindParameter(int id) const {
  const int i = ParameterIndex(id);
  return i < 0 ? nullptr : &parameters_[static_cast<size_t>(i)];
}

}  // namespace eng
