#include "scenes/MainMenuScene.h"

#include "flow/LevelManager.h"
#include "flow/Loading.h"
#include "flow/MenuCameraOrbit.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "scenes/AnimationContent.h"
#include "scenes/Content.h"
#include "scenes/Persistent.h"
#include "scenes/gameplay/GameplayWorld.h"
#include "scenes/mainmenu/LevelMonsterStand.h"
#include "scenes/mainmenu/LevelSelectionPanel.h"
#include "scenes/mainmenu/LoadingPanel.h"
#include "scenes/mainmenu/MainMenuPanels.h"
#include "scenes/mainmenu/MenuPortrait.h"
#include "scenes/templates/PlayerModel.h"
#include "scenes/ui/UiKit.h"

namespace {

constexpr glm::vec4 kVeil{0.04f, 0.05f, 0.08f, 0.5f};

// The arena behind the menu: the player's monster idling where a level starts, and the camera
// circling slowly round it.
void BuildMenuArena(const Content& content) {
  const WorldContent& w = content.world;
  BuildArenaScenery(content);
  auto& monster = eng::GameObject::Create("MenuMonster");
  BuildPlayerModel(monster, w);
  monster.AddComponent<eng::Animator>().SetController(
      content.anim.Controller(anim_content::kPlayer));
  const glm::vec3 ground(w.playerPosition.x,
                         w.TerrainHeight(w.playerPosition.x, w.playerPosition.z),
                         w.playerPosition.z);
  monster.transform().SetPosition(ground);
  monster.transform().SetEulerAngles(glm::vec3(0, w.playerYaw, 0));

  auto& orbit = BuildArenaCamera(content).AddComponent<MenuCameraOrbit>();
  orbit.centre = ground + glm::vec3(0, w.cameraTargetHeight, 0);
}

}  // namespace

void BuildMainMenu(eng::SceneBuild&, const Content& content) {
  // Starting here directly (--scene MainMenu) still needs the kept-across-loads objects.
  BuildPersistentObjects(content);
  BuildMenuArena(content);

  auto& canvas = ui_kit::Canvas("Canvas", 0);
  // A veil over the arena: the buttons read on it, the monster shows through.
  ui_kit::Fill(canvas, "Backdrop", kVeil).raycastTarget = false;
  Loading& loading = BuildLoadingPanel();
  MainMenuHandler& handler = BuildMainMenuPanels(canvas, &loading);
  LevelManager& levels = BuildLevelSelectionPanel(canvas, content.levels);
  handler.LevelSelectionPannel = &levels.gameObject();
  BuildLevelMonsterStand(levels.gameObject(), content);
  // Level selection right above the menu (after the backdrop), below the settings and
  // question panels.
  levels.gameObject().transform().SetSiblingIndex(2);
  AddMenuPortraitLayout(canvas);
}
