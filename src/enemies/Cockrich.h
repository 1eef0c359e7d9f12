// The giant rooster's script: its wing attack shows the wind effect with a shake of the phone,
// the AI component's hit and death notifications drive the bar, the kill count, experience and
// the hiding of the body 5 seconds after the death.
#pragma once

#include "enemies/BigMonster.h"

class Cockrich : public BigMonster {
  ENG_COMPONENT(Cockrich)

 public:
  static constexpr float kHealthDivisor = 150.0f;
  static constexpr float kSelfOffSeconds = 5.0f;

  Cockrich() : BigMonster(kHealthDivisor, kSelfOffSeconds, AwardXp::kLast) {}

  // Animation events; windon does nothing while the player is not alive.
  void windon();
  void windoff();

  eng::Ref<eng::GameObject> windEffect;

 private:
  void HideAttackEffects() override;
};
