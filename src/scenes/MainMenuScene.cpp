#include "scenes/MainMenuScene.h"

#include "flow/LevelManager.h"
#include "flow/Loading.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/Content.h"
#include "scenes/Persistent.h"
#include "scenes/mainmenu/LevelSelectionPanel.h"
#include "scenes/mainmenu/LoadingPanel.h"
#include "scenes/mainmenu/MainMenuPanels.h"
#include "scenes/mainmenu/MenuPortrait.h"
#include "scenes/ui/UiKit.h"

void BuildMainMenu(eng::SceneBuild&, const Content& content) {
  // Starting here directly (--scene MainMenu) still needs the kept-across-loads objects.
  BuildPersistentObjects(content);
  auto& camera = eng::GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");

  auto& canvas = ui_kit::Canvas("Canvas", 0);
  ui_kit::Fill(canvas, "Backdrop", ui_kit::kBackdrop).raycastTarget = false;
  Loading& loading = BuildLoadingPanel();
  MainMenuHandler& handler = BuildMainMenuPanels(canvas, &loading);
  LevelManager& levels = BuildLevelSelectionPanel(canvas, content.levels);
  handler.LevelSelectionPannel = &levels.gameObject();
  // Level selection right above the menu (after the backdrop), below the settings and
  // question panels.
  levels.gameObject().transform().SetSiblingIndex(2);
  AddMenuPortraitLayout(canvas);
}
