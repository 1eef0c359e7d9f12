/*
 * Connects lower subsystems to the code above them in two ways. WireGame stores addresses in
 * static hooks, so ad, progress and effect code can call upward without including the higher
 * headers. RegisterStatics, which it calls last, pairs text names with small lambdas that read one
 * static each. StartLanguage is a separate entry point, since it depends on stored values and
 * WireGame does not.
 */
#include "scenes/GameWiring.h"

#include "ads/AdPopups.h"
#include "ads/AdsManager.h"
#include "ads/RewardedAdRewards.h"
#include "combat/attacks.h"
#include "combat/fireAttack.h"
#include "core/Constants.h"
#include "core/Languages.h"
#include "flow/GenericPopup.h"
#include "fx/DistanceDrawByLayer.h"
#include "fx/enable.h"
#include "platform/Accessibility.h"
#include "platform/Statics.h"
#include "platform/ai/NpcAi.h"
#include "play/GameplayManager.h"

namespace {

// The lambdas capture nothing and read their static when they run, so a reader gets the current
// value and not the one at registration. The names are plain text: renaming a C++ member does not
// change them, and whoever looks a value up must use exactly this spelling.
void RegisterStatics() {
  eng::Statics::Register("Constants.selectedLevel",
                         [] { return eng::OpValue(Constants::selectedLevel); });
  // Null while no gameplay scene (and so no combat controller) is loaded.
  eng::Statics::Register("attacks.instance.isAlive", [] {
    // Fetched on each read and not kept, so a controller from an earlier run of the scene is not
    // held on to here.
    attacks* a = attacks::instance();
    return a ? eng::OpValue(a->isAlive) : eng::OpValue{};
  });
  eng::Statics::Register("attacks.laserDamVal", [] { return eng::OpValue(attacks::laserDamVal); });
  eng::Statics::Register("attacks.PunchDamVal", [] { return eng::OpValue(attacks::PunchDamVal); });
  eng::Statics::Register("attacks.JumpDamVal", [] { return eng::OpValue(attacks::JumpDamVal); });
  eng::Statics::Register("attacks.FireDamVal", [] { return eng::OpValue(attacks::FireDamVal); });
  eng::Statics::Register("attacks.laserlenght", [] { return eng::OpValue(attacks::laserlenght); });
  eng::Statics::Register("fireAttack.fromfire", [] { return eng::OpValue(fireAttack::fromfire); });
  eng::Statics::Register("DistanceDrawByLayer.aiLayer",
                         [] { return eng::OpValue(DistanceDrawByLayer::aiLayer); });
  eng::Statics::Register("DistanceDrawByLayer.roomPropsLayer",
                         [] { return eng::OpValue(DistanceDrawByLayer::roomPropsLayer); });
  eng::Statics::Register("GameplayManager.WinCondition",
                         [] { return eng::OpValue(GameplayManager::WinCondition); });
  // A static of the class, so this is one value shared by all enemies and not one for each of
  // them.
  eng::Statics::Register("NpcAi.publishedHealth",
                         [] { return eng::OpValue(eng::NpcAi::publishedHealth); });
  // Tested before it is dereferenced: with no reward type set, the reader returns an empty value,
  // which stays distinct from every real type.
  eng::Statics::Register("AdsManager.rewardType", [] {
    return AdsManager::rewardType ? eng::OpValue(*AdsManager::rewardType) : eng::OpValue{};
  });
  eng::Statics::Register("AdsManager.reward", [] { return eng::OpValue(AdsManager::reward); });
  // The accessibility settings as the running game applies them (the store may hold others).
  eng::Statics::Register("Accessibility.textScale",
                         [] { return eng::OpValue(eng::Accessibility::textScale); });
  eng::Statics::Register("Accessibility.patternedBars",
                         [] { return eng::OpValue(eng::Accessibility::patternedBars); });
  eng::Statics::Register("Accessibility.reduceFlashing",
                         [] { return eng::OpValue(eng::Accessibility::reduceFlashing); });
  eng::Statics::Register("Accessibility.leftHanded",
                         [] { return eng::OpValue(eng::Accessibility::leftHanded); });
  eng::Statics::Register("Accessibility.holdToRepeat",
                         [] { return eng::OpValue(eng::Accessibility::holdToRepeat); });
}

}  // namespace

void StartLanguage(std::string_view runOverride) {
  Languages::Start(runOverride);
}

void WireGame() {
  // The progress store grants rewarded videos' rewards, which sit above it.
  Constants::rewardGranter = &RewardedAdRewards::Grant;
  // The ad code shows its message popups through the menus' popup component.
  AdPopups::show = &GenericPopup::ShowForAds;
  // The revive and the attack buttons' cooldown reset reach the live combat controller.
  RewardedAdRewards::combatController = &attacks::ReviveView;
  // A separate hook from the one on RewardedAdRewards, with its own view of the controller;
  // setting one does not set the other.
  enable::combatController = &attacks::CooldownView;
  // None of the readers uses the hooks above, so its place after them is not a requirement.
  RegisterStatics();
}
