#include "scenes/BuildList.h"

#include "core/AccessibilityPrefs.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "scenes/Content.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GameWiring.h"
#include "scenes/MainMenuScene.h"
#include "scenes/Persistent.h"
#include "scenes/SplashScene.h"

void RegisterBuildList(eng::Engine& engine, const Content& content, bool autoplay) {
  WireGame();
  eng::Localization::Install(content.languages);
  // The content outlives the engine (it belongs to the app), so builders may keep a reference.
  // Any scene may be the first, so each adds the built-in player when it plays, and each
  // takes the stored accessibility settings, which a scenario may have written since the last.
  engine.RegisterScene(0, "Splash", [&content, autoplay](eng::SceneBuild& b) {
    AccessibilityPrefs::Apply();
    BuildSplash(b, content);
    if (autoplay) BuildAutoPlayer();
  });
  engine.RegisterScene(1, "MainMenu", [&content, autoplay](eng::SceneBuild& b) {
    AccessibilityPrefs::Apply();
    BuildMainMenu(b, content);
    if (autoplay) BuildAutoPlayer();
  });
  engine.RegisterScene(2, "GamePlay", [&content, autoplay](eng::SceneBuild& b) {
    AccessibilityPrefs::Apply();
    BuildGamePlay(b, content);
    if (autoplay) BuildAutoPlayer();
  });
}
