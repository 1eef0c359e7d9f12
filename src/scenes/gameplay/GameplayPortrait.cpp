#include "scenes/gameplay/GameplayPortrait.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "controls/ControlsPortrait.h"
#include "platform/Transform.h"
#include "platform/ui/PortraitLayout.h"
#include "platform/ui/RectTransform.h"

namespace {

using eng::GameObject;
using glm::vec2;
using Place = eng::PortraitLayout::Place;

struct Home {
  std::string_view name;
  vec2 position;  // portrait canvas units (1080 wide) from the control's anchor
};

// A thumb's reach from the bottom-right corner: the moves used most in the two rows nearest
// the corner, the lock and fire on top. 195 units apart keeps the ready glow (190 across) of
// one button off the next; buttons of 150 are 100 px at 720x1280 and 150 px at 1080x2340.
constexpr std::array<Home, 9> kHomes{{
    {"Joystick", {230, 300}},
    {"JumpButton", {-130, 150}},
    {"PunchButton", {-325, 150}},
    {"DodgeButton", {-520, 150}},
    {"SprintButton", {-130, 345}},
    {"JumpAttackButton", {-325, 345}},
    {"BeamButton", {-520, 345}},
    {"LockButton", {-130, 540}},
    {"FireButton", {-325, 540}},
}};

constexpr float kToolbarScale = 0.62f;   // the editor's 1640-unit toolbar inside 1080
constexpr float kWindowWidth = 1000.0f;  // the widest window that keeps a margin on 1080

void Put(eng::PortraitLayout& layout, GameObject& canvas, std::string_view path, Place p) {
  if (GameObject* o = canvas.FindChild(path))
    if (auto* rt = o->GetComponent<eng::RectTransform>()) layout.Add(*rt, p);
}

}  // namespace

void AddGameplayPortraitLayout(GameObject& playCanvas, UICustomization& editor) {
  auto& hud = playCanvas.AddComponent<eng::PortraitLayout>();
  // The bars keep their corner and size (they read at 2/3 of 1080 units); the LAYOUT button
  // leaves the top centre, where the narrow screen puts it on the bars, for under the pause.
  Put(hud, playCanvas, "CustomizeButton", {{330, -176}, {}, {}});

  auto& editorLayout = editor.gameObject().AddComponent<eng::PortraitLayout>();
  Put(editorLayout, editor.gameObject(), "Toolbar", {{0, 700}, {}, kToolbarScale});

  auto& controls = playCanvas.AddComponent<ControlsPortrait>();
  controls.editor = &editor;
  controls.canvases = {&hud, &editorLayout};
  if (GameObject* look = playCanvas.FindChild("Controls/LookZone"))
    controls.lookZone = look->GetComponent<eng::RectTransform>();
  for (size_t i = 0; i < editor.uiButtons.size(); ++i) {
    const eng::RectTransform* control = editor.uiButtons[i].controllButton.Get();
    if (!control) continue;
    for (const Home& home : kHomes)
      if (control->gameObject().name() == home.name)
        controls.Add(static_cast<int>(i), home.position);
  }
}

void AddPanelsPortraitLayout(GameObject& canvas) {
  auto& layout = canvas.AddComponent<eng::PortraitLayout>();
  for (eng::Transform* panel : canvas.transform().children()) {
    GameObject* window = panel->gameObject().FindChild("Window");
    auto* rt = window ? window->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt || !(rt->sizeDelta.x > 0.0f)) continue;
    layout.Add(*rt, {rt->anchoredPosition, {}, std::min(1.0f, kWindowWidth / rt->sizeDelta.x)});
  }
}
