// The melee punch's hit volume: every enemy that enters the live capsule takes the punch
// damage, and the impact effect shows until the punch ends.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
}

class PunchAttack : public eng::Behaviour {
  ENG_COMPONENT(PunchAttack)

 public:
  void OnTriggerEnter(eng::Collider& other) override;

  eng::Ref<eng::GameObject> Puncheffect;  // shown on every hit; attacks.PunchOf hides it
};
