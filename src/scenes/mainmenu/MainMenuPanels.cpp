/*
 * Assembles the menu canvas around one handler: the component is added first, then the menu, the
 * four question panels and the settings window are built, and pointers to the parts are stored in
 * its fields. Clicks and slider moves travel back the other way, through weak handles that are
 * checked on each call. The Continue button is the exception and talks to the loading panel
 * directly. The quality highlights reach the Setting component by way of the handler's fields, so
 * that component is filled in last.
 */
#include "scenes/mainmenu/MainMenuPanels.h"

#include <string_view>

#include "flow/Loading.h"
#include "flow/Setting.h"
#include "platform/Ref.h"
#include "platform/ui/BackAction.h"
#include "scenes/mainmenu/AccessibilityRows.h"
#include "scenes/mainmenu/FightSettingsRows.h"
#include "scenes/mainmenu/LanguageRow.h"
#include "scenes/ui/UiKit.h"

namespace {

using eng::GameObject;
using eng::Ref;
using glm::vec2;
using Handler = void (MainMenuHandler::*)();

// The body label is 960 wide, which leaves 140 units of the window's width for the margins.
constexpr vec2 kInfoWindow{1100.0f, 640.0f};
// The settings window's two columns: graphics and sound on the left, the fight's on the right.
constexpr float kLeft = -450.0f, kRight = 450.0f;
// Rows run downwards from kTop, one kStep apart: graphics at 250, music at 130, effects at 10 and
// language at -110.
constexpr float kTop = 250.0f, kStep = 120.0f;
// The quality buttons sit 164 apart, so a width of 152 leaves a gap of 12 between neighbours.
constexpr vec2 kQualityButton{152.0f, 84.0f};

// A button that calls a handler operation; the handle keeps a destroyed handler harmless.
eng::Button& HandlerButton(GameObject& parent, std::string_view name, std::string_view caption,
                           vec2 at, MainMenuHandler& handler, Handler op,
                           vec2 size = ui_kit::kButtonSize, glm::vec4 color = ui_kit::kButton) {
  Ref<MainMenuHandler> h(&handler);
  // The operation is captured as a member pointer, so this one helper serves every handler method
  // that takes no argument and returns nothing.
  return ui_kit::MakeButton(
      parent, name, caption, at,
      [h, op] {
        if (MainMenuHandler* m = h.Get()) (m->*op)();
      },
      size, color);
}

// A question panel with a yes and a close button, as the more-games, privacy, rate-us and exit
// panels all are.
GameObject& InfoPanel(GameObject& canvas, std::string_view name, std::string_view title,
                      std::string_view body, std::string_view yesCaption, MainMenuHandler& h,
                      Handler yes, Handler close) {
  // The modal has two parts: contents go into the window, while the enclosing panel is what gets
  // returned and stored in the handler, so that backdrop and window are switched together.
  auto modal = ui_kit::MakeModal(canvas, name, kInfoWindow, title);
  ui_kit::Label(modal.window, "Body", body, {0, 40}, {960, 220}, 40);
  HandlerButton(modal.window, "YesButton", yesCaption, {220, -210}, h, yes, ui_kit::kSmallButton);
  HandlerButton(modal.window, "CloseButton", "CLOSE", {-220, -210}, h, close, ui_kit::kSmallButton,
                ui_kit::kQuiet)
      .cancel = true;
  return modal.panel;
}

// Differs from HandlerButton in that the operation receives the quality level, and the underline
// it creates is handed back through `highlightOut`, which the callers bind to a field of the
// handler.
void QualityButton(GameObject& parent, std::string_view name, std::string_view caption, vec2 at,
                   MainMenuHandler& handler, void (MainMenuHandler::*op)(int), int level,
                   Ref<eng::Image>& highlightOut) {
  Ref<MainMenuHandler> h(&handler);
  auto& button = ui_kit::MakeButton(
      parent, name, caption, at,
      [h, op, level] {
        if (MainMenuHandler* m = h.Get()) (m->*op)(level);
      },
      kQualityButton, ui_kit::kQuiet);
  // An underline below the button; invisible unless this is the chosen quality.
  auto& highlight =
      ui_kit::Box(button.gameObject(), "Highlight", {0, -kQualityButton.y * 0.5f - 14},
                  {kQualityButton.x, 10}, {1, 1, 1, 0});
  // The underline is decoration and must not catch pointer input, even while it is fully
  // transparent.
  highlight.raycastTarget = false;
  highlightOut = &highlight;
}

}  // namespace

// Call once per canvas: each call adds another handler and another full set of panels. The canvas
// owns what is built here, and the returned reference is valid only as long as the canvas keeps
// the component.
MainMenuHandler& BuildMainMenuPanels(GameObject& canvas, Loading* loading) {
  auto& handler = canvas.AddComponent<MainMenuHandler>();

  // Object names here are also lookup keys. The portrait layout finds elements by paths such as
  // "Menu/PlayButton" and silently skips a path it can't find, so a renamed button would keep its
  // landscape position in portrait.
  auto& menu = GameObject::Create("Menu", &canvas);
  menu.AddComponent<eng::RectTransform>().Stretch();
  handler.MainMenuPannel = &menu;
  ui_kit::Title(menu, "Title", "MONSTER ARENA", {0, 360}, {1400, 200}, 190);
  ui_kit::Label(menu, "Subtitle", "Giants fight. You steer.", {0, 250}, {1000, 60}, 40);
  ui_kit::AddIcon(HandlerButton(menu, "PlayButton", "PLAY", {0, 90}, handler,
                                &MainMenuHandler::Palybtn, {520, 140}),
                  ui_kit::kIconPlay);
  // The click checks the handle, so without a loading panel, or after it is destroyed, Continue
  // does nothing.
  Ref<Loading> load(loading);
  ui_kit::MakeButton(menu, "ContinueButton", "CONTINUE", {0, -60},
                     [load] {
                       if (Loading* l = load.Get()) l->LoadLevel("GamePlay", 0.25f);
                     },
                     {420, 100});
  ui_kit::AddIcon(HandlerButton(menu, "SettingsButton", "SETTINGS", {-470, -210}, handler,
                                &MainMenuHandler::SetttingBtn),
                  ui_kit::kIconSettings);
  HandlerButton(menu, "MoreGamesButton", "MORE GAMES", {0, -210}, handler,
                &MainMenuHandler::MoreGamesBtn);
  HandlerButton(menu, "RateUsButton", "RATE US", {470, -210}, handler, &MainMenuHandler::RateUs);
  HandlerButton(menu, "PrivacyButton", "PRIVACY", {-470, -360}, handler,
                &MainMenuHandler::PrivacyPoilicyBtn, ui_kit::kButtonSize, ui_kit::kQuiet);
  HandlerButton(menu, "ExitButton", "EXIT", {470, -360}, handler, &MainMenuHandler::ExitBtn,
                ui_kit::kButtonSize, ui_kit::kQuiet);

  // The four panel names are lookup keys too: the portrait layout appends "/Window" to each to
  // scale the window down to the narrow screen.
  handler.MoreGamesPannel = &InfoPanel(
      canvas, "MoreGamesPanel", "MORE GAMES", "Find more of our games in the store.", "OPEN",
      handler, &MainMenuHandler::MoreGameYesbtn, &MainMenuHandler::MoreGameClosebtn);
  handler.PrivacyPannel =
      &InfoPanel(canvas, "PrivacyPanel", "PRIVACY POLICY",
                 "Read how the game and its ads use your data.", "READ", handler,
                 &MainMenuHandler::PrivacPolicyYesebtn, &MainMenuHandler::PrivacPolicyClosebtn);
  handler.RateUsPanel =
      &InfoPanel(canvas, "RateUsPanel", "RATE US", "Enjoying the fights? Tell others in the store.",
                 "RATE", handler, &MainMenuHandler::RateusYesbtn, &MainMenuHandler::RateusClosebtn);
  handler.ExitPannel =
      &InfoPanel(canvas, "ExitPanel", "LEAVE?", "Do you really want to quit?", "QUIT", handler,
                 &MainMenuHandler::ExitYesbtn, &MainMenuHandler::ExitPanelClosebtn);

  // At 1840 wide this window shrinks the most in portrait: 1000 / 1840 gives a scale of about
  // 0.54, against about 0.91 for the 1100-wide question panels.
  auto settings = ui_kit::MakeModal(canvas, "SettingsPanel", {1840, 900}, "SETTINGS");
  handler.SettingPannel = &settings.panel;
  auto& w = settings.window;
  // Label and control positions come from the fight rows' own helpers, so the left column keeps
  // the same label and control spacing as those rows.
  const float labelX = fight_rows::LabelX(kLeft), controlX = fight_rows::ControlX(kLeft);
  const vec2 labelSize{fight_rows::kLabelWidth, fight_rows::kCaptionHeight};
  ui_kit::Label(w, "QualityLabel", "Graphics", {labelX, kTop}, labelSize, 44,
                eng::TextAlign::MiddleLeft);
  // The number passed with each operation is the level, 0 to 2 from left to right; the order of
  // Setting's list below has to agree with it.
  QualityButton(w, "LowButton", "LOW", {controlX - 164, kTop}, handler,
                &MainMenuHandler::lowSetting, 0, handler.low);
  QualityButton(w, "MedButton", "MEDIUM", {controlX, kTop}, handler, &MainMenuHandler::medSetting,
                1, handler.med);
  QualityButton(w, "HighButton", "HIGH", {controlX + 164, kTop}, handler,
                &MainMenuHandler::highSetting, 2, handler.high);
  const float musicY = kTop - kStep, soundY = kTop - 2 * kStep;
  ui_kit::Label(w, "MusicLabel", "Music", {labelX, musicY}, labelSize, 44,
                eng::TextAlign::MiddleLeft);
  // Range 0 to 1, starting at 0. That start is a placeholder and not the player's volume, which is
  // not read here.
  auto& music =
      ui_kit::MakeSlider(w, "MusicSlider", {controlX, musicY}, fight_rows::kControlWidth, 0, 1, 0);
  ui_kit::Label(w, "SoundLabel", "Effects", {labelX, soundY}, labelSize, 44,
                eng::TextAlign::MiddleLeft);
  auto& sound =
      ui_kit::MakeSlider(w, "SoundSlider", {controlX, soundY}, fight_rows::kControlWidth, 0, 1, 0);
  language_row::Build(settings.panel, w, {labelX, kTop - 3 * kStep}, {controlX, kTop - 3 * kStep},
                      fight_rows::kControlWidth);
  // The right column gets the same top and step as the left one, which keeps the rows of both
  // level with each other.
  fight_rows::Build(settings.panel, w, kRight, kTop, kStep);
  handler.music = &music;
  handler.sound = &sound;
  Ref<MainMenuHandler> h(&handler);
  // Listeners are attached after the sliders have their starting value, so creating a slider can't
  // send a volume of 0 to the handler.
  music.onValueChanged.AddListener([h](float v) {
    if (MainMenuHandler* m = h.Get()) m->ControlMusic(v);
  });
  sound.onValueChanged.AddListener([h](float v) {
    if (MainMenuHandler* m = h.Get()) m->ControlSound(v);
  });
  // The reference is kept because the accessibility rows built below need this button's object.
  auto& close =
      HandlerButton(w, "CloseButton", "CLOSE", {-480, -370}, handler,
                    &MainMenuHandler::SettingClosebtn, ui_kit::kSmallButton, ui_kit::kQuiet);
  close.cancel = true;
  HandlerButton(w, "QuitButton", "QUIT GAME", {480, -370}, handler, &MainMenuHandler::SettingYesbtn,
                ui_kit::kSmallButton);
  access_rows::Build(settings.panel, w, {0, -370}, close.gameObject());
  // Back on the bare menu asks before quitting, as the exit button does.
  canvas.AddComponent<eng::BackAction>().onBack.AddListener([h] {
    if (MainMenuHandler* m = h.Get()) m->ExitBtn();
  });
  // Must follow the three QualityButton calls, which fill these handler fields; earlier, the list
  // would copy empty handles. The index in the list equals the quality level.
  auto& marker = settings.panel.AddComponent<Setting>();
  marker.btns = {handler.low, handler.med, handler.high};
  return handler;
}
