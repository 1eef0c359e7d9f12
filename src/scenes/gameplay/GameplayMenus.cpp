#include "scenes/gameplay/GameplayMenus.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/BackAction.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Content.h"
#include "scenes/gameplay/GameplayPortrait.h"
#include "scenes/mainmenu/LayoutEditor.h"
#include "scenes/mainmenu/PauseSettingsPanel.h"
#include "scenes/ui/UiKit.h"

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

// The scene's object whose component pauses the level by name (the in-game menu), if any.
eng::GameObject* PauseTarget(eng::GameObject& o, eng::OpId op) {
  for (const auto& c : o.components())
    if (c->HasOp(op)) return &o;
  for (eng::Transform* child : o.transform().children())
    if (eng::GameObject* found = PauseTarget(child->gameObject(), op)) return found;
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
  UICustomization& editor = BuildLayoutEditor(play, controls);
  if (play) AddGameplayPortraitLayout(*play, editor);

  // Back, Escape and the pad's Start open the pause panel while no panel is open: through the
  // level's pause button (a cancel button) where it has one, else by the in-game menu's
  // operation.
  auto& back = menus.AddComponent<eng::BackAction>();
  back.onPadStart = true;
  back.onBack.AddListener([canvas = eng::Ref<eng::GameObject>(&menus)] {
    eng::GameObject* self = canvas.Get();
    eng::Scene* scene = self ? self->scene() : nullptr;
    if (!scene) return;
    for (eng::GameObject* root : scene->roots())
      if (root->FindChild("PauseButton")) return;  // covered by a panel: nothing to pause
    const eng::OpId pause = eng::OpIdOf("GamePause");
    for (eng::GameObject* root : scene->roots())
      if (eng::GameObject* target = PauseTarget(*root, pause)) {
        target->SendMessage(pause);
        return;
      }
  });
}
