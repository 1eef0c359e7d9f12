// The three-headed fire monster's script: its attack animations switch the three flames, the AI
// component's hit and death notifications drive the bar, the kill count, experience and the
// hiding of the body 6 seconds after the death.
#pragma once

#include "enemies/BigMonster.h"

class hydra : public BigMonster {
  ENG_COMPONENT(hydra)

 public:
  // The bar is full at this health; the scene starts the monster with exactly this much.
  static constexpr float kHealthDivisor = 300.0f;
  static constexpr float kSelfOffSeconds = 6.0f;

  hydra() : BigMonster(kHealthDivisor, kSelfOffSeconds, AwardXp::kLast) {}

  // Animation events. The "On" ones do nothing while the player is not alive.
  void flame1On();
  void flame2On();
  void flame3On();
  void flame1Off();
  void flame2Off();
  void flame3Off();
  void MainAttackOn();
  void MainAttackOff();

  eng::Ref<eng::GameObject> Flame1;
  eng::Ref<eng::GameObject> Flame2;
  eng::Ref<eng::GameObject> Flame3;

 private:
  void HideAttackEffects() override;
  void FlameOn(const eng::Ref<eng::GameObject>& flame);
};
