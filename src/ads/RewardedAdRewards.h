// What a watched rewarded video grants: the logic behind Constants::RewardedAd. "Revive"
// brings the player back on the combat controller; the other known types only write a line.
#pragma once

#include <optional>
#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Image.h"

class RewardedAdRewards {
 public:
  // The parts of the combat controller (`attacks`) a revive touches, valid for one call.
  struct CombatController {
    eng::Image* btnfireCool = nullptr;  // cooldown overlays; their fill goes to 0
    eng::Image* btnJumpCool = nullptr;
    eng::GameObject* Palyer = nullptr;  // deactivated and activated again
    eng::GameObject* controllers = nullptr;
    bool* isAlive = nullptr;
    eng::GameObject* WatchVideoPannel = nullptr;
  };
  // The combat seam: the combat code sets this to a function that returns the parts of
  // `attacks.instance`, or nullopt while there is no controller. Unset means no controller.
  using CombatLookup = std::optional<CombatController> (*)();
  static inline CombatLookup combatController = nullptr;

  // The reward types, compared exactly. Every type, known or not, ends with time scale 1.
  static void Grant(const std::string& _rewardType, int _reward);
};
