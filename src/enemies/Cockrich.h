// The giant rooster's script: its wing attack shows the wind effect with a shake of the phone,
// the AI component's hit and death notifications drive the bar, the kill count, experience and
// the hiding of the body 5 seconds after the death.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

class Cockrich : public eng::Behaviour {
  ENG_COMPONENT(Cockrich)

 public:
  static constexpr float kHealthDivisor = 150.0f;
  static constexpr float kSelfOffSeconds = 5.0f;

  // Animation events; windon does nothing while the player is not alive.
  void windon();
  void windoff();
  void enemyattacksound();
  void OnDam();
  void XpGive();
  void dieSound();
  void selfoff();

  float XpGivesOnDeath = 5.0f;
  eng::Ref<eng::GameObject> windEffect;
  eng::Ref<eng::Image> HP;
  eng::Ref<eng::GameObject> SELF;
};
