#include "scenes/gameplay/GameplayMenus.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Content.h"
#include "scenes/mainmenu/LayoutEditor.h"
#include "scenes/mainmenu/PauseSettingsPanel.h"
#include "scenes/mainmenu/UiKit.h"

namespace {

constexpr int kMenuSortingOrder = 10;  // above the play canvas

// The play canvas of the scene being built. Looked up among this scene's roots, not by
// Engine::Find, which only sees the active scene: during a reload that is the old copy.
eng::GameObject* PlayCanvasOf(const eng::GameObject& anyObjectOfTheScene) {
  if (eng::Scene* scene = anyObjectOfTheScene.scene())
    for (eng::GameObject* root : scene->roots())
      if (root->name() == "PlayCanvas") return root;
  return nullptr;
}

}  // namespace

void BuildGameplayMenus(const Content&) {
  auto& menus = ui_kit::Canvas("MenuCanvas", kMenuSortingOrder);
  BuildPauseSettingsPanel(menus);

  eng::GameObject* play = PlayCanvasOf(menus);
  std::vector<eng::RectTransform*> controls;
  if (eng::GameObject* list = play ? play->FindChild("Controls") : nullptr)
    for (eng::Transform* child : list->transform().children())
      if (auto* rt = child->gameObject().GetComponent<eng::RectTransform>()) controls.push_back(rt);
  if (controls.empty())
    eng::Log::Info("GamePlay: no on-screen controls under PlayCanvas/Controls to lay out");
  BuildLayoutEditor(play, controls);
}
