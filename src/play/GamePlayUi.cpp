/*
 * Turns the gameplay scene's button presses into sounds, scene loads and changes of the shared
 * alive flag. Pausing clears that flag and resuming sets it again, and GameplayManager reads the
 * same flag to decide whether play time counts. Restart, try again and next level all end in
 * ReloadActiveScene, so moving on a level is just a raised Constants::selectedLevel that the
 * reloaded scene picks up.
 */
#include "play/GamePlayUi.h"

#include <string>

#include "ads/AdsBridge.h"
#include "audio/GameSound.h"
#include "core/Constants.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/AliveFlag.h"
#include "play/GameplayManager.h"
#include "progression/LevelStats.h"
#include "progression/XpController.h"

namespace {

// An unset reference yields null here and is skipped, so a scene without one of the bars still
// works.
void Fill(const eng::Ref<eng::Image>& image, float amount) {
  if (eng::Image* i = image.Get()) i->SetFillAmount(amount);
}

}  // namespace

void GamePlayUi::Start() {
  ShowPlayerLevel();
  Fill(XpBar, 1.0f);
  eng::SetActive(NextLevelButton, HasNextLevel());
}

void GamePlayUi::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) return;
  // The alive flag is false while paused, dead, or won (from the kill that reached the
  // target), so it alone says whether there is a running fight to stop.
  eng::GameObject* panel = PausePanel.Get();
  // A missing panel does not block the pause; only one that exists and is already active does.
  if (!alive_flag::Get() || (panel && panel->activeSelf())) return;
  if (GameplayManager* gm = GameplayManager::instance();
      gm && (gm->winPending() || gm->levelComplete()))
    return;
  GamePause();
}

void GamePlayUi::GamePause() {
  game_sound::Effect(&AudioClipsSource::ButtonClick);
  game_sound::StopMusic(&AudioClipsSource::GamePlayClip);
  // Stops the manager's play clock, so time spent in the pause panel does not count against the
  // par time of the star grade.
  alive_flag::Set(false);
  eng::SetActive(PausePanel, true);
}

void GamePlayUi::Resume() {
  game_sound::Effect(&AudioClipsSource::ButtonClick);
  game_sound::PlayMusic(&AudioClipsSource::GamePlayClip);
  alive_flag::Set(true);
  eng::Log::Info("resume");
  eng::Time::SetTimeScale(1.0f);
  eng::SetActive(PausePanel, false);
}

// Differs from MainMenuOK and btnMainMenu only in asking for an interstitial before the load.
void GamePlayUi::MainMenu() {
  game_sound::Effect(&AudioClipsSource::BackButtonClip);
  ads_bridge::ShowInterstitial();
  eng::Engine::Get().LoadScene("MainMenu");
}

void GamePlayUi::MainMenuOK() {
  game_sound::Effect(&AudioClipsSource::BackButtonClip);
  eng::Engine::Get().LoadScene("MainMenu");
}

void GamePlayUi::btnMainMenu() {
  game_sound::Effect(&AudioClipsSource::BackButtonClip);
  eng::Engine::Get().LoadScene("MainMenu");
}

void GamePlayUi::ReloadActiveScene() {
  eng::Engine& engine = eng::Engine::Get();
  // With no active scene nothing is loaded, but the flag and level changes a caller has already
  // made stay in place.
  if (eng::Scene* scene = engine.ActiveScene()) engine.LoadScene(scene->buildIndex());
}

void GamePlayUi::restart() {
  game_sound::Effect(&AudioClipsSource::ButtonClick);
  alive_flag::Set(true);
  eng::SetActive(PausePanel, false);
  ReloadActiveScene();
}

void GamePlayUi::tryagain() {
  game_sound::Effect(&AudioClipsSource::ButtonClick);
  alive_flag::Set(true);
  ads_bridge::ShowInterstitial();
  ReloadActiveScene();
}

void GamePlayUi::CustomizeControll() {
  game_sound::Effect(&AudioClipsSource::ButtonClick);
  eng::SetActive(CustomizeUICanvas, true);
  eng::SetActive(playerControllCanvas, false);
}

void GamePlayUi::ShowPlayerLevel() {
  // Without an XpController both health bars keep their present fill, while the level text below
  // is still written.
  if (XpController* xp = XpController::instance()) {
    const float health = xp->LevelRow(Constants::playerLevel()).Health;
    Fill(greenPH, health);
    Fill(redPh, health);
  }
  if (eng::Text* text = PlayerLevel.Get())
    text->SetText(LevelStats::LevelNumber(Constants::PlayerLvl()));
}

bool GamePlayUi::HasNextLevel() const {
  // With levelCount 10, level 8 has a next one (9 < 10) and level 9 does not (10 < 10 fails). A
  // negative selection or a levelCount of 0 gives false.
  return Constants::selectedLevel >= 0 && Constants::selectedLevel + 1 < levelCount;
}

void GamePlayUi::NextLevel() {
  // Checked again although Start hides the button, because the handler can also be reached through
  // the Ops table.
  if (!HasNextLevel()) {
    eng::Log::Warning("GamePlayUi '" + gameObject().Path() + "': level " +
                      std::to_string(Constants::selectedLevel) + " is the last level");
    return;
  }
  game_sound::Effect(&AudioClipsSource::ButtonClick);
  // Must change before the reload: the new scene's manager chooses its level row from this value.
  Constants::selectedLevel += 1;
  alive_flag::Set(true);
  ReloadActiveScene();
}

const eng::OpTable& GamePlayUi::Ops() const {
  static const eng::OpTable table{
      eng::Op<&GamePlayUi::GamePause>("GamePause"),
      eng::Op<&GamePlayUi::Resume>("Resume"),
      eng::Op<&GamePlayUi::MainMenu>("MainMenu"),
      eng::Op<&GamePlayUi::MainMenuOK>("MainMenuOK"),
      eng::Op<&GamePlayUi::btnMainMenu>("btnMainMenu"),
      eng::Op<&GamePlayUi::restart>("restart"),
      eng::Op<&GamePlayUi::tryagain>("tryagain"),
      eng::Op<&GamePlayUi::CustomizeControll>("CustomizeControll"),
      eng::Op<&GamePlayUi::NextLevel>("NextLevel"),
      eng::Op<&GamePlayUi::HasNextLevel>("HasNextLevel"),
  };
  return table;
}
