// The dragon's script: its attack animations switch the five flames of its breath, the AI
// component's hit and death notifications drive the bar, experience, the kill count and the
// hiding of the body 5 seconds after the death.
#pragma once

#include "enemies/BigMonster.h"

class Dragon : public BigMonster {
  ENG_COMPONENT(Dragon)

 public:
  static constexpr float kHealthDivisor = 450.0f;
  static constexpr float kSelfOffSeconds = 5.0f;

  Dragon() : BigMonster(kHealthDivisor, kSelfOffSeconds, AwardXp::kFirst) {}

  void Start() override {}

  // Animation events; fireOn does nothing while the player is not alive.
  void fireOn();
  void fireOff();

  eng::Ref<eng::GameObject> flame1;
  eng::Ref<eng::GameObject> flame2;
  eng::Ref<eng::GameObject> flame3;
  eng::Ref<eng::GameObject> flame4;
  eng::Ref<eng::GameObject> flame5;

 private:
  void HideAttackEffects() override;
};
