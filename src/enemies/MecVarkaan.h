// The mechanical monster's script: punch, jump and beam effects switched by its attack
// animations (only the beam waits for a living player and makes a sound), the AI component's
// hit and death notifications drive the bar, experience, the kill count and the hiding of the
// body 6 seconds after the death.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

class MecVarkaan : public eng::Behaviour {
  ENG_COMPONENT(MecVarkaan)

 public:
  static constexpr float kHealthDivisor = 550.0f;
  static constexpr float kSelfOffSeconds = 6.0f;

  void laserEffectOn();
  void laserEffectOff();
  void PunchEffectOn();
  void PunchEffectOff();
  void JumpEffectOn();
  void JumpEffectOff();
  void enemyattacksound();
  void OnDam();
  // Hides the beam and jump effects but not the punch effect.
  void XpGive();
  void dieSound();
  void selfoff();

  eng::Ref<eng::GameObject> Puncheffect;
  eng::Ref<eng::GameObject> Jumpeffect;
  eng::Ref<eng::GameObject> laserEffect;
  float XpGivesOnDeath = 5.0f;
  eng::Ref<eng::Image> HP;
  eng::Ref<eng::GameObject> SELF;
};
