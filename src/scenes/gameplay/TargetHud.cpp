#include "scenes/gameplay/TargetHud.h"

#include "fx/HealthBarLook.h"
#include "fx/WorldBarView.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/TargetBar.h"
#include "scenes/ui/UiKit.h"

namespace {

using eng::GameObject;

constexpr glm::vec2 kBarSize{760.0f, 30.0f};
constexpr float kTop = -118.0f;  // canvas units below the top edge: under the layout button

// What a world-space bar must not lie over: every control and display of the play canvas that
// sits at a point (the look zone, spread over half the screen, is the one area left out).
void KeepClear(GameObject& o, bool root) {
  for (eng::Transform* child : o.transform().children()) {
    GameObject& c = child->gameObject();
    auto* rt = c.GetComponent<eng::RectTransform>();
    if (!rt) continue;
    if (rt->anchorMin == rt->anchorMax)
      WorldBarView::keepClear.emplace_back(rt);
    else if (root)
      KeepClear(c, false);  // a stretched group such as the controls: its members one by one
  }
}

}  // namespace

TargetBar& BuildTargetHud(GameObject& playCanvas,
                          const std::vector<eng::Ref<GameObject>>& monsters) {
  auto& root = GameObject::Create("TargetBar", &playCanvas);
  auto& rt = root.AddComponent<eng::RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 1.0f};
  rt.anchoredPosition = {0.0f, kTop};
  rt.sizeDelta = {kBarSize.x, 96.0f};
  auto& target = root.AddComponent<TargetBar>();
  target.monsters = monsters;
  target.bar = &root;

  // A caption row (the name, the kills on the right) over a framed bar.
  // The name in the middle: at the left end it would meet the experience bar on a 16:9 screen.
  auto& name = ui_kit::Title(root, "Name", "", {0, 22}, {kBarSize.x * 0.5f, 52}, 44);
  target.nameText = &name;
  // The kills' box ends short of the trophy, so a larger text size never writes over it.
  constexpr float kTrophyInset = 190.0f;  // the trophy's centre from the bar's right end
  constexpr float kKillsWidth = kTrophyInset - 30;
  target.killsText = &ui_kit::Label(root, "Kills", "", {kBarSize.x * 0.5f - kKillsWidth * 0.5f, 22},
                                    {kKillsWidth, 52}, 38, eng::TextAlign::MiddleRight);
  ui_kit::Icon(root, "KillsIcon", ui_kit::kIconTrophy, {kBarSize.x * 0.5f - kTrophyInset, 22}, 34,
               ui_kit::kTitleColor);
  auto& frame =
      ui_kit::Box(root, "Frame", {0, -24}, kBarSize + glm::vec2(8), {0.05f, 0.05f, 0.07f, 0.85f});
  frame.raycastTarget = false;
  auto& fill = ui_kit::Bar(root, "Health", {0, -24}, kBarSize, {0.86f, 0.16f, 0.12f, 1.0f});
  fill.raycastTarget = false;
  target.healthFill = &fill;
  // Colour-blind bars: the enemy's stripes, and crosshairs (the lock's mark) at its left end.
  auto& look = root.AddComponent<HealthBarLook>();
  look.fill = &fill;
  look.marks = &ui_kit::Icon(root, "EnemyMark", ui_kit::kIconLock, {-kBarSize.x * 0.5f - 34, -24},
                             38, {1.0f, 0.45f, 0.35f, 1.0f})
                    .gameObject();

  WorldBarView::keepClear.clear();
  KeepClear(playCanvas, true);
  return target;
}
