// The fire breath's hit volume: enemies in the flames take the fire damage, and a small
// enemy's hit is marked as a fire hit first, so its damage reaction shows it burning.
#pragma once

#include "platform/Behaviour.h"

namespace eng {
class Collider;
}

class fireAttack : public eng::Behaviour {
  ENG_COMPONENT(fireAttack)

 public:
  void OnTriggerEnter(eng::Collider& other) override;

  // The latest small-enemy hit came from the fire breath. Shared by the whole game: the jump
  // and beam volumes clear it, the small enemy's damage reaction reads and clears it.
  static inline bool fromfire = false;
};
