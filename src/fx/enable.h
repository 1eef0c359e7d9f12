// Restarts the jump and fire cooldown displays of the attack buttons whenever its object
// becomes active, so controls shown again (the revive, the H key) never keep a stale cooldown.
#pragma once

#include "platform/Behaviour.h"

class enable : public eng::Behaviour {
  ENG_COMPONENT(enable)

 public:
  // Empties both cooldown overlays, starts both cooldown animations and marks both attacks
  // as not ready, on the live combat controller; nothing without one.
  void OnEnable() override;
};
