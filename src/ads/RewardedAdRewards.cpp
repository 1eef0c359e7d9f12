/*
 * Turns the type of a watched rewarded video into its effect in the game. Grant picks a branch by
 * exact text, and for a revive it asks the combat lookup for the controller's parts and passes
 * them on to Revive.
 */
#include "ads/RewardedAdRewards.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string_view>

#include "ads/AdPopups.h"
#include "audio/GameSound.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {

// Types that grant nothing in this game but are written down as completed.
constexpr std::array<std::string_view, 7> kLineOnly{
    "Double", "Ammo", "PrimaryOne", "SecondaryOne", "PrimaryTwo", "SecondaryTwo", "Continue"};

// With asserts on, an unset part stops the program here; with them compiled out, each null part is
// skipped and the remaining steps still run.
void Revive(const RewardedAdRewards::CombatController& c) {
  assert(c.btnfireCool && c.btnJumpCool && c.Palyer && c.controllers && c.isAlive &&
         c.WatchVideoPannel && "RewardedAdRewards: the combat lookup left a part unset");
  if (c.btnfireCool) c.btnfireCool->SetFillAmount(0);
  if (c.btnJumpCool) c.btnJumpCool->SetFillAmount(0);
  if (c.Palyer) {
    // Off and on again so the player's components run their activation steps afresh.
    c.Palyer->SetActive(false);
    c.Palyer->SetActive(true);
  }
  if (c.controllers) c.controllers->SetActive(true);
  // Writes through to the flag the lookup pointed at, not to a copy in c.
  if (c.isAlive) *c.isAlive = true;
  if (c.WatchVideoPannel) c.WatchVideoPannel->SetActive(false);
  game_sound::PlayMusic(&AudioClipsSource::GamePlayClip);
}

}  // namespace

void RewardedAdRewards::Grant(const std::string& _rewardType, int /*_reward*/) {
  if (_rewardType == "Levels") {
    AdPopups::ShowPopup("Success", "Congratulations", "2000 Cash has been added", false);
    eng::Log::Debug("Video Complete" + _rewardType);
  } else if (std::find(kLineOnly.begin(), kLineOnly.end(), _rewardType) != kLineOnly.end()) {
    eng::Log::Debug("Video Complete" + _rewardType);
  } else if (_rewardType == "Revive") {
    if (combatController)
      if (auto controller = combatController()) Revive(*controller);
  }
  // Stands outside the branches, so an unknown type or an absent controller also leaves game time
  // running.
  eng::Time::SetTimeScale(1);
}
