// What the big enemy monsters' scripts share: the hit reaction on the health bar, the attack
// and death sounds, and the death's award (kill count, experience, hiding the body).
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

// A member switches off its own attack effects at the death (HideAttackEffects) and passes
// its health divisor and hiding delay. Its operation table starts with BigMonster::BaseOps().
class BigMonster : public eng::Behaviour {
 public:
  // The AI component's attack notification; nothing while the player is not alive.
  void enemyattacksound();
  // The AI component's damage and death notifications.
  void OnDam();
  void XpGive();
  void dieSound();
  // Timer target, the member's hiding delay after XpGive.
  void selfoff();

  float XpGivesOnDeath = 5.0f;     // experience for the kill
  eng::Ref<eng::Image> HP;         // the health bar
  eng::Ref<eng::GameObject> SELF;  // hidden after the death

 protected:
  // Whether the death stores the experience before or after the rest of its steps; each
  // member keeps its own order, which the trace shows.
  enum class AwardXp { kFirst, kLast };
  BigMonster(float healthDivisor, float selfOffSeconds, AwardXp award)
      : healthDivisor_(healthDivisor), selfOffSeconds_(selfOffSeconds), award_(award) {}

  // The member's attack effects off, in its own order, at the death.
  virtual void HideAttackEffects() = 0;
  // The rows of the shared operations, for the member's table.
  static const eng::OpTable& BaseOps();

 private:
  const float healthDivisor_;  // the bar is full at this health
  const float selfOffSeconds_;
  const AwardXp award_;
};
