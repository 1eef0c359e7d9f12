// Restarts the jump and fire cooldown displays of the attack buttons whenever its object
// becomes active, so controls shown again (the revive, the H key) never keep a stale cooldown.
#pragma once

#include <optional>

#include "platform/Behaviour.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

class enable : public eng::Behaviour {
  ENG_COMPONENT(enable)

 public:
  // The parts of the combat controller (`attacks`) the reset touches, valid for one call.
  struct CombatController {
    eng::Image* btnfireCool = nullptr;  // cooldown overlays; their fill goes to 0
    eng::Image* btnJumpCool = nullptr;
    eng::Animator* FireColl = nullptr;  // cooldown animators; triggered "play"
    eng::Animator* JumpColl = nullptr;
    eng::Animator* JumpBtnAni = nullptr;  // "isActive" cleared
    eng::Animator* fireBtnAni = nullptr;  // "btnActive" cleared
    bool* allowToplayFireAni = nullptr;   // both set to false
    bool* allowToplayJumpAni = nullptr;
  };
  // The combat seam: the combat code sets this to a function that returns the parts of
  // `attacks.instance`, or nullopt while there is no controller. Unset means no controller.
  using CombatLookup = std::optional<CombatController> (*)();
  static inline CombatLookup combatController = nullptr;

  // Empties both cooldown overlays, starts both cooldown animations and marks both attacks
  // as not ready, on the live combat controller; nothing without one.
  void OnEnable() override;
};
