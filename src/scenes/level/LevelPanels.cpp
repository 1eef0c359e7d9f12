/*
 * Each builder here makes one screen and stores pointers to its parts twice: in the LevelPanels
 * value handed back to the caller, and in the fields of the GamePlayUi, GameplayManager, attacks
 * or levelComplete component that works with them. Control flows the other way through the
 * buttons, whose callbacks reach those components by Ref. The level badge and pause button go on
 * the existing play canvas, while the four modal panels share one new canvas on which the order of
 * creation decides what lies on top.
 */
#include "scenes/level/LevelPanels.h"

#include <string>

#include "combat/PlayerHealthControl.h"
#include "combat/attacks.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"
#include "play/GamePlayUi.h"
#include "play/GameplayManager.h"
#include "progression/levelComplete.h"
#include "scenes/gameplay/CombatHud.h"
#include "scenes/gameplay/GameplayPortrait.h"
#include "scenes/ui/UiKit.h"

namespace {

using eng::GameObject;
using eng::Ref;
using glm::vec2;
using glm::vec4;

constexpr int kLevelCanvasOrder = 15;  // over the play controls, under the revive offer
constexpr vec4 kPlayerBar{0.30f, 0.78f, 0.42f, 1.0f};
constexpr vec4 kXpBar{0.35f, 0.62f, 0.98f, 1.0f};
constexpr const char* kStar = "\u2605";

// Turns a member function into a button callback. The callback holds the component by Ref and
// looks it up at each press, so a press after the component is gone does nothing instead of
// reaching a dead object.
template <class C>
auto Call(C& component, void (C::*op)()) {
  return [ref = Ref<C>(&component), op] {
    if (C* c = ref.Get()) (c->*op)();
  };
}

// Caption, value text and a bar under them; returns the value text, `bar` gets the fill.
eng::Text& Stat(GameObject& parent, const std::string& name, const char* caption, float y,
                vec4 color, Ref<eng::Image>& bar) {
  // Positions are centres measured from the parent's centre. A caption 300 wide at x -230 starts
  // at -380, and the value at 230 ends at 380, which are the two ends of the 760 wide bar below.
  ui_kit::Label(parent, name + "Caption", caption, {-230, y}, {300, 56}, 38,
                eng::TextAlign::MiddleLeft);
  auto& value = ui_kit::Label(parent, name + "Text", "", {230, y}, {300, 56}, 38,
                              eng::TextAlign::MiddleRight);
  // The bar hangs 44 under its row: a row at y 10 has its bar at -34, which leaves room before the
  // next row at -85.
  bar = &ui_kit::Bar(parent, name + "Bar", {0, y - 44}, {760, 18}, color);
  // The bar starts empty, and the value text above starts as an empty string, so neither shows a
  // made-up figure before real ones are set.
  bar->SetFillAmount(0.0f);
  return value;
}

void Hud(GameObject& playCanvas, GamePlayUi& ui, LevelPanels& out) {
  // Beside the health bar in the top-left corner: the level badge and the experience bar.
  auto& badge = GameObject::Create("PlayerLevelBadge", &playCanvas);
  auto& rt = badge.AddComponent<eng::RectTransform>();
  // Anchors and pivot share the canvas's top-left corner, so the position below is the offset of
  // the badge's own corner: 40 in from the left and 100 down, whatever the canvas size.
  rt.anchorMin = rt.anchorMax = rt.pivot = vec2(0.0f, 1.0f);
  rt.anchoredPosition = vec2(40.0f, -100.0f);
  rt.sizeDelta = vec2(640.0f, 60.0f);
  // The children are placed from the centre of the 640 wide badge. The caption, 70 wide at -285,
  // therefore starts at -320, the badge's left edge; the number covers -255 to -175 and the bar
  // -160 to 300.
  ui_kit::Label(badge, "Caption", "LV", {-285, 0}, {70, 50}, 30, eng::TextAlign::MiddleLeft,
                ui_kit::kTitleColor);
  out.hudLevel = &ui_kit::Label(badge, "PlayerLevel", "01", {-215, 0}, {80, 50}, 36,
                                eng::TextAlign::MiddleLeft);
  out.hudXp = &ui_kit::Bar(badge, "XpBar", {70, 0}, {460, 16}, kXpBar);
  ui.PlayerLevel = out.hudLevel;
  ui.XpBar = out.hudXp;

  // Top right, clear of the attack buttons.
  auto& pause = ui_kit::MakeButton(playCanvas, "PauseButton", "", {0, 0},
                                   Call(ui, &GamePlayUi::GamePause), {120, 120}, ui_kit::kQuiet);
  ui_kit::AddIcon(pause, ui_kit::kIconPause);
  pause.cancel = true;  // Escape and the back key pause the level
  // MakeButton was given {0, 0} only as a placeholder. Moving the anchors and the pivot to the
  // top-right corner makes the offset a margin of 40 from the right edge and 36 from the top.
  auto& prt = *pause.gameObject().GetComponent<eng::RectTransform>();
  prt.anchorMin = prt.anchorMax = prt.pivot = vec2(1.0f, 1.0f);
  prt.anchoredPosition = vec2(-40.0f, -36.0f);
}

// `settings` may be null: the panel is still built, and its SETTINGS button then does nothing.
void PausePanel(GameObject& canvas, GamePlayUi& ui, GameObject* settings, LevelPanels& out) {
  auto modal = ui_kit::MakeModal(canvas, "PausePanel", {900, 860}, "PAUSED");
  auto& w = modal.window;
  // Resume carries the cancel flag, so the key that pauses the level also leaves the pause. The
  // rows step down by 130, from 200 to -320.
  ui_kit::MakeButton(w, "ResumeButton", "RESUME", {0, 200}, Call(ui, &GamePlayUi::Resume)).cancel =
      true;
  ui_kit::MakeButton(w, "RestartButton", "RESTART", {0, 70}, Call(ui, &GamePlayUi::restart),
                     ui_kit::kButtonSize, ui_kit::kQuiet);
  ui_kit::MakeButton(
      w, "SettingsButton", "SETTINGS", {0, -60},
      [panel = Ref<GameObject>(settings)] {
        // The pause panel is left active underneath; nothing here has to bring it back afterwards.
        if (GameObject* p = panel.Get()) p->SetActive(true);
      },
      ui_kit::kButtonSize, ui_kit::kQuiet);
  ui_kit::MakeButton(w, "ControlsButton", "CONTROLS", {0, -190},
                     Call(ui, &GamePlayUi::CustomizeControll), ui_kit::kButtonSize, ui_kit::kQuiet);
  ui_kit::MakeButton(w, "MainMenuButton", "MAIN MENU", {0, -320}, Call(ui, &GamePlayUi::MainMenu),
                     ui_kit::kButtonSize, ui_kit::kQuiet);
  out.pausePanel = &modal.panel;
  ui.PausePanel = &modal.panel;
  // The settings panel opens over the pause panel, so closing it shows the pause again.
  if (settings) settings->transform().SetParent(&canvas.transform(), false);
}

// Fills three receivers: `out` and `manager` both get the stars and the panel, `out` and `ui` both
// get the next-level button, and the levelComplete component gets the texts and bars of the
// experience display.
void WinPanel(GameObject& canvas, GamePlayUi& ui, GameplayManager& manager, LevelPanels& out) {
  auto modal = ui_kit::MakeModal(canvas, "LevelWinPannel", {1100, 960}, "LEVEL COMPLETE");
  auto& w = modal.window;
  // The stars stand at x -150, 0 and 150. The middle one is raised by 20 and set in size 130
  // against 110 for its neighbours. All are created in the manager's dim colour, so a star counts
  // as not won until it is recoloured.
  for (int i = 0; i < 3; ++i) {
    auto& star =
        ui_kit::Label(w, "Star" + std::to_string(i), kStar,
                      {static_cast<float>(i - 1) * 150.0f, i == 1 ? 300.0f : 280.0f}, {140, 140},
                      i == 1 ? 130 : 110, eng::TextAlign::MiddleCenter, manager.starDim);
    out.stars[static_cast<size_t>(i)] = &star;
    manager.winStars[static_cast<size_t>(i)] = &star;
  }

  // The experience display: it starts its level-up sequence when the panel is shown.
  auto& xp = GameObject::Create("Experience", &w);
  ui_kit::Place(xp, {0, -20}, {900, 420});
  auto& panel = xp.AddComponent<levelComplete>();
  ui_kit::Label(xp, "LevelCaption", "Level", {-230, 180}, {300, 60}, 40,
                eng::TextAlign::MiddleLeft);
  panel.lvlnum = &ui_kit::Label(xp, "LevelText", "", {230, 180}, {300, 60}, 48,
                                eng::TextAlign::MiddleRight, ui_kit::kTitleColor);
  ui_kit::Label(xp, "XpCaption", "Experience", {-230, 110}, {300, 56}, 38,
                eng::TextAlign::MiddleLeft);
  // The experience and its target share the right half of the row: the first ends at 130 + 90 =
  // 220, exactly where the second begins at 300 - 80, and the second ends at 380, flush with the
  // bar.
  panel.cxp =
      &ui_kit::Label(xp, "XpText", "", {130, 110}, {180, 56}, 38, eng::TextAlign::MiddleRight);
  panel.txp = &ui_kit::Label(xp, "XpTargetText", "", {300, 110}, {160, 56}, 38,
                             eng::TextAlign::MiddleRight, {0.7f, 0.72f, 0.78f, 1});
  panel.xpbar = &ui_kit::Bar(xp, "XpBar", {0, 66}, {760, 18}, kXpBar);
  // Stat returns the value text and writes the bar's fill through its last argument, so each of
  // these calls sets two fields of the component.
  panel.PH = &Stat(xp, "Health", "Health", 10, kPlayerBar, panel.phbar);
  panel.PS = &Stat(xp, "Speed", "Speed", -85, kPlayerBar, panel.psbar);
  panel.PD = &Stat(xp, "Power", "Power", -180, kPlayerBar, panel.pdbar);
  // The in-game menu holds the level text made in Hud, so a level gained on this panel is passed
  // on to the display behind it. The Ref keeps the listener harmless if the menu goes first.
  panel.onLevelUp.AddListener([hud = Ref<GamePlayUi>(&ui)] {
    if (GamePlayUi* u = hud.Get()) u->ShowPlayerLevel();
  });

  // One width, centred under the window: menu, replay, next level from left to right.
  constexpr vec2 kWinButton{300, 100};
  // Centres 340 apart with a width of 300 leave gaps of 40, and the row spans -490 to 490 inside
  // the 1100 wide window.
  out.nextLevelButton = &ui_kit::MakeButton(w, "NextLevelButton", "NEXT LEVEL", {340, -380},
                                            Call(ui, &GamePlayUi::NextLevel), kWinButton)
                             .gameObject();
  ui_kit::MakeButton(w, "ReplayButton", "REPLAY", {0, -380}, Call(ui, &GamePlayUi::restart),
                     kWinButton, ui_kit::kQuiet);
  ui_kit::MakeButton(w, "MainMenuButton", "MENU", {-340, -380}, Call(ui, &GamePlayUi::MainMenu),
                     kWinButton, ui_kit::kQuiet);
  out.winPanel = &modal.panel;
  manager.LevelWinPannel = &modal.panel;
  ui.NextLevelButton = out.nextLevelButton;
}

// `combat` may be null. The panel and its buttons are built all the same, but the text keeps its
// default sentence and no attacks component receives the panel.
void LevelOverPanel(GameObject& canvas, GamePlayUi& ui, attacks* combat, LevelPanels& out) {
  auto modal = ui_kit::MakeModal(canvas, "LevelOverPannel", {1000, 560}, "LEVEL OVER");
  auto& text = ui_kit::Label(modal.window, "Text", "Your monster has fallen.", {0, 50}, {900, 100},
                             44, eng::TextAlign::MiddleCenter, kDeathCauseColor);
  // The health component is looked up on the same object as `combat`; if that object has none, the
  // default sentence stays as well.
  if (PlayerHealthControl* health =
          combat ? combat->gameObject().GetComponent<PlayerHealthControl>() : nullptr)
    ShowDeathCause(*health, text);
  ui_kit::MakeButton(modal.window, "TryAgainButton", "TRY AGAIN", {-220, -150},
                     Call(ui, &GamePlayUi::tryagain));
  ui_kit::MakeButton(modal.window, "MainMenuButton", "MAIN MENU", {220, -150},
                     Call(ui, &GamePlayUi::MainMenu), ui_kit::kButtonSize, ui_kit::kQuiet);
  out.levelOverPanel = &modal.panel;
  if (combat) combat->LevelOverPannel = &modal.panel;
}

void AlertPanel(GameObject& canvas, GameplayManager& manager, LevelPanels& out) {
  auto modal = ui_kit::MakeModal(canvas, "LevelAlertPanel", {1100, 560}, "A TOUGH ONE");
  auto& text = ui_kit::Label(modal.window, "Text",
                             "This level is above your monster's level.\nYou can play it, but "
                             "the enemies hit hard.",
                             {0, 40}, {1000, 180}, 40);
  manager.alertText = &text;
  // The cancel flag gives Escape and the back key the same path as the button, so the warning is
  // always closed through the manager's closeAlert.
  ui_kit::MakeButton(modal.window, "CloseButton", "FIGHT", {0, -170},
                     Call(manager, &GameplayManager::closeAlert))
      .cancel = true;
  out.alertPanel = &modal.panel;
  manager.LevelAlertPanel = &modal.panel;
}

}  // namespace

// The returned pointers are plain ones to objects in the scene. Without a `playCanvas`, hudLevel
// and hudXp stay null and `ui` gets no level text or experience bar, so callers must check them.
LevelPanels BuildLevelPanels(GamePlayUi& ui, GameplayManager& manager, GameObject* playCanvas,
                             GameObject* pauseSettings, attacks* combat) {
  LevelPanels out;
  if (playCanvas) Hud(*playCanvas, ui, out);
  auto& canvas = ui_kit::Canvas("LevelCanvas", kLevelCanvasOrder);
  WinPanel(canvas, ui, manager, out);
  LevelOverPanel(canvas, ui, combat, out);
  AlertPanel(canvas, manager, out);
  // Last, so it lies over the others if the focus is lost while one of them shows.
  PausePanel(canvas, ui, pauseSettings, out);
  // The portrait layout is handed the canvas once all four panels are on it; a panel added later
  // would come after this call.
  AddPanelsPortraitLayout(canvas);
  return out;
}
