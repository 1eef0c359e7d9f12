#include "scenes/GamePlayScene.h"

#include "fx/TakeScreenshot.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/Persistent.h"
#include "scenes/gameplay/CombatHud.h"
#include "scenes/gameplay/GameplayHud.h"
#include "scenes/gameplay/GameplayMenus.h"
#include "scenes/gameplay/GameplayWorld.h"
#include "scenes/level/GameplayLevel.h"

void BuildGamePlay(eng::SceneBuild& build, const Content& content) {
  BuildPersistentObjects(content);
  // One part a frame behind the loading bar, so the bar moves while the level is built.
  build.Slice([&content] { BuildGameplayWorld(content); });
  build.Slice([&content] {
    BuildGameplayHud(content);
    BuildCombatHud(content);
  });
  build.Slice([&content] {
    BuildGameplayMenus(content);
    // Return during play saves the next free screenshotN.png in the data folder.
    eng::GameObject::Create("Screenshots").AddComponent<TakeScreenshot>();
    BuildGameplayLevel(content);
  });
}
