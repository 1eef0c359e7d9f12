// The three-headed fire monster's script: its attack animations switch the three flames, the AI
// component's hit and death notifications drive the bar, the kill count, experience and the
// hiding of the body 6 seconds after the death.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

class hydra : public eng::Behaviour {
  ENG_COMPONENT(hydra)

 public:
  // The bar is full at this health; the scene starts the monster with exactly this much.
  static constexpr float kHealthDivisor = 300.0f;
  static constexpr float kSelfOffSeconds = 6.0f;

  // Animation events. The "On" ones do nothing while the player is not alive.
  void flame1On();
  void flame2On();
  void flame3On();
  void flame1Off();
  void flame2Off();
  void flame3Off();
  void MainAttackOn();
  void MainAttackOff();
  // The AI component's attack notification.
  void enemyattacksound();
  // The AI component's damage and death notifications.
  void OnDam();
  void XpGive();
  void dieSound();
  // Timer target, kSelfOffSeconds after XpGive.
  void selfoff();

  eng::Ref<eng::GameObject> Flame1;
  eng::Ref<eng::GameObject> Flame2;
  eng::Ref<eng::GameObject> Flame3;
  float XpGivesOnDeath = 5.0f;
  eng::Ref<eng::Image> HP;
  eng::Ref<eng::GameObject> SELF;  // hidden after the death

 private:
  void FlameOn(const eng::Ref<eng::GameObject>& flame);
};
