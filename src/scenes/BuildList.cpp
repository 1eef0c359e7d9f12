#include "scenes/BuildList.h"

#include "core/Constants.h"
#include "platform/Engine.h"
#include "platform/Statics.h"
#include "scenes/Content.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"

namespace {

void RegisterStatics() {
  eng::Statics::Register("Constants.selectedLevel",
                         [] { return eng::OpValue(Constants::selectedLevel); });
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
