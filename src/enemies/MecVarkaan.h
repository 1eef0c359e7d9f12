// The mechanical monster's script: punch, jump and beam effects switched by its attack
// animations (only the beam waits for a living player and makes a sound), the AI component's
// hit and death notifications drive the bar, experience, the kill count and the hiding of the
// body 6 seconds after the death.
#pragma once

#include "enemies/BigMonster.h"

class MecVarkaan : public BigMonster {
  ENG_COMPONENT(MecVarkaan)

 public:
  static constexpr float kHealthDivisor = 550.0f;
  static constexpr float kSelfOffSeconds = 6.0f;

  MecVarkaan() : BigMonster(kHealthDivisor, kSelfOffSeconds, AwardXp::kFirst) {}

  void laserEffectOn();
  void laserEffectOff();
  void PunchEffectOn();
  void PunchEffectOff();
  void JumpEffectOn();
  void JumpEffectOff();

  eng::Ref<eng::GameObject> Puncheffect;
  eng::Ref<eng::GameObject> Jumpeffect;
  eng::Ref<eng::GameObject> laserEffect;

 private:
  // Hides the beam and jump effects but not the punch effect.
  void HideAttackEffects() override;
};
