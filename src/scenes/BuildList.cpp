#include "scenes/BuildList.h"

#include "ads/AdsManager.h"
#include "combat/attacks.h"
#include "combat/fireAttack.h"
#include "core/Constants.h"
#include "fx/DistanceDrawByLayer.h"
#include "platform/Engine.h"
#include "platform/Statics.h"
#include "play/GameplayManager.h"
#include "scenes/Content.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"

namespace {

void RegisterStatics() {
  eng::Statics::Register("Constants.selectedLevel",
                         [] { return eng::OpValue(Constants::selectedLevel); });
  // Null while no gameplay scene (and so no combat controller) is loaded.
  eng::Statics::Register("attacks.instance.isAlive", [] {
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
  AdsManager::RegisterStatics();
}

}  // namespace

void RegisterBuildList(eng::Engine& engine, const Content& content) {
  // The content outlives the engine (it belongs to the app), so builders may keep a reference.
  engine.RegisterScene(0, "Splash", [&content](eng::SceneBuild& b) { BuildSplash(b, content); });
  engine.RegisterScene(1, "MainMenu",
                       [&content](eng::SceneBuild& b) { BuildMainMenu(b, content); });
  engine.RegisterScene(2, "GamePlay",
                       [&content](eng::SceneBuild& b) { BuildGamePlay(b, content); });
  RegisterStatics();
}
