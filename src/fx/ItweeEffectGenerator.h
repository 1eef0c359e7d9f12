// Starts up to three tweens (move, rotate, scale) on an object when it starts, and plays the
// object's sound after the same delay: the idle bobbing, spinning and pulsing of scene props.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "fx/MotionEffect.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenService.h"

namespace eng {
class AudioSource;
class GameObject;
}  // namespace eng

class ItweeEffectGenerator : public eng::Behaviour {
  ENG_COMPONENT(ItweeEffectGenerator)

 public:
  // Starts effectType1, 2 and 3 in that order, all with the same settings; the sound follows
  // only when effectType1 names an effect. Two slots of one kind start that tween twice, and
  // the second replaces the first (the tween service's rule), to the same effect.
  void Start() override;

  eng::Ref<eng::GameObject> target;  // the own object when not set
  MotionEffect effectType1 = MotionEffect::None;
  MotionEffect effectType2 = MotionEffect::None;
  MotionEffect effectType3 = MotionEffect::None;
  glm::vec3 movePosition{0.0f};  // world units (local ones when isLocal)
  glm::vec3 scaleVector{1.0f};   // local scale
  std::string angle = "y";       // rotation axis: "x", "y" or "z"
  float angleRotaion = 0.0f;     // degrees
  float speed = 0.0f;            // degrees per second; > 0 overrides time
  float time = 1.0f;             // seconds
  float delay = 0.0f;            // seconds, before each tween and the sound
  eng::LoopType looptype = eng::LoopType::None;
  eng::Ease easeType = eng::Ease::OutQuad;
  bool isLocal = false;  // move and rotate in the parent's space

 private:
  void StartEffect(eng::TweenService& tweens, eng::GameObject& on, MotionEffect effect);
  eng::Routine PlayAfterDelay(eng::Ref<eng::AudioSource> source, float seconds);
};
