#include "scenes/mainmenu/MenuPortrait.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/ui/PortraitLayout.h"
#include "platform/ui/RectTransform.h"

namespace {

using eng::GameObject;
using Place = eng::PortraitLayout::Place;

constexpr int kColumns = 4;              // level tiles per row in portrait
constexpr float kTileStepX = 190.0f;     // grid units between tile centres
constexpr float kTileStepY = 225.0f;     // the picked tile (2x) keeps its stars off the row below
constexpr float kGridScale = 1.2f;       // tiles of 91 units at 1.3: 95 px wide at 720x1280
constexpr float kBoxScale = 0.58f;       // the statistics boxes side by side on 1080 units
constexpr float kWindowWidth = 1000.0f;  // the widest window that keeps a margin on 1080

void Put(eng::PortraitLayout& layout, GameObject& canvas, std::string_view path, Place p) {
  if (GameObject* o = canvas.FindChild(path))
    if (auto* rt = o->GetComponent<eng::RectTransform>()) layout.Add(*rt, p);
}

}  // namespace

void AddMenuPortraitLayout(GameObject& canvas) {
  auto& layout = canvas.AddComponent<eng::PortraitLayout>();

  // The menu: one column, the main button first, the quiet ones side by side at the bottom.
  Put(layout, canvas, "Menu/Title", {{0, 640}, glm::vec2(1000, 200), {}});
  Put(layout, canvas, "Menu/Subtitle", {{0, 520}, glm::vec2(1000, 60), {}});
  const glm::vec2 row{620, 120};
  Put(layout, canvas, "Menu/PlayButton", {{0, 300}, glm::vec2(620, 150), {}});
  Put(layout, canvas, "Menu/ContinueButton", {{0, 130}, row, {}});
  Put(layout, canvas, "Menu/SettingsButton", {{0, -20}, row, {}});
  Put(layout, canvas, "Menu/MoreGamesButton", {{0, -170}, row, {}});
  Put(layout, canvas, "Menu/RateUsButton", {{0, -320}, row, {}});
  Put(layout, canvas, "Menu/PrivacyButton", {{-165, -480}, glm::vec2(290, 110), {}});
  Put(layout, canvas, "Menu/ExitButton", {{165, -480}, glm::vec2(290, 110), {}});

  // Level selection: back and title on top, four tiles a row, the boxes, PLAY for the thumb.
  const std::string levels = "LevelSelectionPanel/";
  Put(layout, canvas, levels + "BackButton", {{-400, 870}, {}, {}});
  Put(layout, canvas, levels + "Title", {{70, 870}, glm::vec2(560, 120), {}});
  Put(layout, canvas, levels + "Levels", {{0, 420}, {}, kGridScale});
  if (GameObject* grid = canvas.FindChild(levels + "Levels"))
    for (int i = 0; i < grid->transform().childCount(); ++i) {
      auto* rt = grid->transform().GetChild(i).gameObject().GetComponent<eng::RectTransform>();
      if (!rt) continue;
      const float column = static_cast<float>(i % kColumns),
                  rowIndex = static_cast<float>(i / kColumns);
      layout.Add(*rt,
                 {{(column - (kColumns - 1) * 0.5f) * kTileStepX, (1.0f - rowIndex) * kTileStepY},
                  {},
                  {}});
    }
  // Tops in line: the enemy's (with the monster's window) is the wider and lower one.
  Put(layout, canvas, levels + "EnemyInfo", {{-235, -147}, {}, kBoxScale});
  Put(layout, canvas, levels + "PlayerInfo", {{265, -246}, {}, kBoxScale});
  Put(layout, canvas, levels + "PlayButton", {{0, -760}, glm::vec2(620, 130), {}});

  // The windows keep their layout, fitted to the narrower screen.
  for (const char* panel :
       {"MoreGamesPanel", "PrivacyPanel", "RateUsPanel", "ExitPanel", "SettingsPanel"}) {
    GameObject* window = canvas.FindChild(std::string(panel) + "/Window");
    auto* rt = window ? window->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt) continue;
    layout.Add(*rt, {rt->anchoredPosition, {}, std::min(1.0f, kWindowWidth / rt->sizeDelta.x)});
  }
}
