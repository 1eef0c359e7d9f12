#include "scenes/MainMenuScene.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/Persistent.h"

void BuildMainMenu(eng::SceneBuild&, const Content& content) {
  // Starting here directly (--scene MainMenu) still needs the kept-across-loads objects.
  BuildPersistentObjects(content);
  auto& camera = eng::GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
}
