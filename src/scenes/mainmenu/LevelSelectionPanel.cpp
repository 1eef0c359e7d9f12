#include "scenes/mainmenu/LevelSelectionPanel.h"

#include <string>

#include "flow/FightSettings.h"
#include "flow/LevelManager.h"
#include "flow/LevelSelectionbtns.h"
#include "flow/MarkerAnimator.h"
#include "platform/Ref.h"
#include "scenes/mainmenu/FightSettingsRows.h"
#include "scenes/ui/UiKit.h"

namespace {

using eng::GameObject;
using eng::Ref;
using glm::vec2;

constexpr int kColumns = 6;
constexpr vec2 kLevelButton{130.0f, 130.0f};
constexpr glm::vec4 kEnemyBar{0.86f, 0.25f, 0.22f, 1.0f};
constexpr glm::vec4 kPlayerBar{0.30f, 0.78f, 0.42f, 1.0f};
constexpr glm::vec4 kXpBar{0.35f, 0.62f, 0.98f, 1.0f};
constexpr glm::vec4 kBadge{0.08f, 0.09f, 0.12f, 0.92f};

// A statistic row: caption on the left, value text, bar below. Returns the value text.
// `width` is the bar's; caption and value stand over its two ends.
eng::Text& StatRow(GameObject& parent, const std::string& name, const char* caption, float y,
                   glm::vec4 barColor, Ref<eng::Image>& barOut, float width = 600) {
  const float half = width * 0.5f;
  ui_kit::Label(parent, name + "Caption", caption, {-half + 130, y}, {260, 56}, 38,
                eng::TextAlign::MiddleLeft);
  auto& value = ui_kit::Label(parent, name + "Text", "0", {half - 110, y}, {220, 56}, 38,
                              eng::TextAlign::MiddleRight);
  barOut = &ui_kit::Bar(parent, name + "Bar", {0, y - 46}, {width, 18}, barColor);
  return value;
}

}  // namespace

LevelManager& BuildLevelSelectionPanel(GameObject& canvas, const std::vector<LevelEntry>& levels) {
  auto& panel = GameObject::Create("LevelSelectionPanel", &canvas);
  panel.AddComponent<eng::RectTransform>().Stretch();
  // Four pieces round the enemy box's window, where the monster stand shows the arena's 3D;
  // MonsterStand cuts them to it every frame. Until then the first covers the whole screen.
  auto& backdrop = GameObject::Create("Backdrop", &panel);
  backdrop.AddComponent<eng::RectTransform>().Stretch();
  for (const char* piece : {"Top", "Bottom", "Left", "Right"})
    ui_kit::Fill(backdrop, piece, ui_kit::kBackdrop);
  ui_kit::Title(panel, "Title", "CHOOSE A LEVEL", {0, 460}, {1200, 120}, 110);
  auto& manager = panel.AddComponent<LevelManager>();
  manager.levelSelectionPannel = &panel;
  Ref<LevelManager> m(&manager);

  auto& grid = GameObject::Create("Levels", &panel);
  ui_kit::Place(grid, {-430, 185}, {kColumns * 170.0f, 440});
  auto& markers = grid.AddComponent<LevelSelectionbtns>();
  for (size_t i = 0; i < levels.size(); ++i) {
    const int level = static_cast<int>(i);
    const vec2 at{(static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f) * 170.0f,
                  i / kColumns == 0 ? 110.0f : -110.0f};  // the picked tile's stars clear row two
    auto& button = ui_kit::MakeButton(
        grid, "Level" + std::to_string(level), std::to_string(level + 1), at,
        [m, level] {
          if (LevelManager* lm = m.Get()) lm->btnSelect(level);
        },
        kLevelButton * 0.7f);
    // Inside the tile's bottom edge, so the pick is named where it is and touches nothing near.
    auto& marker = ui_kit::Box(button.gameObject(), "Marker", {0, -31}, {84, 22}, kBadge);
    marker.raycastTarget = false;
    ui_kit::Label(marker.gameObject(), "Label", "SELECTED", {0, 0}, {84, 22}, 14,
                  eng::TextAlign::MiddleCenter, ui_kit::kTitleColor)
        .raycastTarget = false;
    auto& animator = marker.gameObject().AddComponent<MarkerAnimator>();
    marker.gameObject().SetActive(false);
    manager.btnAni.emplace_back(&button.gameObject());
    manager.icons.emplace_back(&marker.gameObject());
    manager.redicon.emplace_back(&animator);
    markers.redIcon.emplace_back(&animator);
    manager.levelUi.push_back(levels[i].ui);
    // Below the tile, clear of its edge at every tile scale.
    auto& stars = ui_kit::Label(button.gameObject(), "Stars", "", {0, -64}, {130, 26}, 22);
    stars.raycastTarget = false;
    markers.stars.emplace_back(&stars);
  }

  // The values on the left, a see-through window on the right where the monsters stand.
  auto& enemy = GameObject::Create("EnemyInfo", &panel);
  // Reaching into the gap before the player's box: the window is as wide as it can be.
  ui_kit::Place(enemy, {-370, -250}, {880, 420});
  auto& values = ui_kit::Box(enemy, "Values", {-230, 0}, {420, 420}, ui_kit::kWindow).gameObject();
  ui_kit::Label(values, "Heading", "ENEMY", {0, 170}, {380, 60}, 44, eng::TextAlign::MiddleCenter,
                ui_kit::kTitleColor);
  manager.Enametxt = &ui_kit::Label(values, "NameText", "", {0, 110}, {380, 60}, 44);
  manager.EHtxt = &StatRow(values, "Health", "Health", 40, kEnemyBar, manager.Hbar, 360);
  manager.EStxt = &StatRow(values, "Speed", "Speed", -50, kEnemyBar, manager.Sbar, 360);
  manager.EDtxt = &StatRow(values, "Damage", "Damage", -140, kEnemyBar, manager.Dbar, 360);
  auto& window = ui_kit::Box(enemy, "Window", {210, 0}, {440, 420}, ui_kit::kWindow);
  window.sprite = ui_kit::kFrameSprite;
  window.raycastTarget = false;

  auto& player =
      ui_kit::Box(panel, "PlayerInfo", {480, 0}, {760, 760}, ui_kit::kWindow).gameObject();
  ui_kit::Label(player, "Heading", "YOUR MONSTER", {0, 320}, {700, 60}, 44,
                eng::TextAlign::MiddleCenter, ui_kit::kTitleColor);
  ui_kit::Label(player, "LevelCaption", "Level", {-170, 250}, {300, 60}, 40,
                eng::TextAlign::MiddleLeft);
  manager.lvlnum = &ui_kit::Label(player, "LevelText", "01", {190, 250}, {220, 60}, 48,
                                  eng::TextAlign::MiddleRight);
  ui_kit::Label(player, "XpCaption", "Experience", {-170, 175}, {300, 56}, 38,
                eng::TextAlign::MiddleLeft);
  manager.cxp =
      &ui_kit::Label(player, "XpText", "0", {110, 175}, {140, 56}, 38, eng::TextAlign::MiddleRight);
  manager.txp = &ui_kit::Label(player, "XpTargetText", "0", {250, 175}, {140, 56}, 38,
                               eng::TextAlign::MiddleRight);
  manager.xpbar = &ui_kit::Bar(player, "XpBar", {0, 129}, {600, 18}, kXpBar);
  manager.PH = &StatRow(player, "Health", "Health", 50, kPlayerBar, manager.phbar);
  manager.PS = &StatRow(player, "Speed", "Speed", -50, kPlayerBar, manager.psbar);
  manager.PD = &StatRow(player, "Power", "Power", -150, kPlayerBar, manager.pdbar);
  // The difficulty the next fight is played at; each keeps its own stars.
  // Its caption above the three buttons, all centred, so the row stays inside the box.
  ui_kit::Label(player, "DifficultyCaption", "Difficulty", {0, -240}, {300, 56}, 38);
  auto& difficulty = panel.AddComponent<FightSettings>();
  fight_rows::DifficultyButtons(player, {0, -310}, difficulty,
                                [stars = Ref<LevelSelectionbtns>(&markers)] {
                                  if (LevelSelectionbtns* s = stars.Get()) s->ShowStars();
                                });

  // 45 units clear of the bottom: 16 px above the banner even on the smallest canvas scale.
  auto& play = ui_kit::MakeButton(panel, "PlayButton", "PLAY", {480, -445},
                                  [m] {
                                    if (LevelManager* lm = m.Get()) lm->btnplay();
                                  },
                                  {400, 100});
  ui_kit::AddIcon(play, ui_kit::kIconPlay);
  auto& back = ui_kit::MakeButton(
      panel, "BackButton", "BACK", {-760, 460},
      [m] {
        if (LevelManager* lm = m.Get()) lm->LevelSelectionBack();
      },
      ui_kit::kSmallButton, ui_kit::kQuiet);
  back.cancel = true;
  ui_kit::AddIcon(back, ui_kit::kIconBack);
  panel.SetActive(false);
  return manager;
}
