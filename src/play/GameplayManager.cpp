#include "play/GameplayManager.h"

#include <algorithm>
#include <cassert>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/AdsBridge.h"
#include "audio/GameSound.h"
#include "combat/PlayerHealthControl.h"
#include "combat/attacks.h"
#include "core/Constants.h"
#include "fx/DistanceDrawByLayer.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefBatch.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "play/AliveFlag.h"
#include "progression/LevelStats.h"

eng::Ref<GameplayManager> GameplayManager::instance_;

namespace {

constexpr float kWinDelaySeconds = 4.0f;
constexpr float kAdDelaySeconds = 2.0f;

}  // namespace

GameplayManager* GameplayManager::instance() {
  return instance_.Get();
}

void GameplayManager::Awake() {
  eng::SetActive(Enviornment, true);
  instance_ = this;
}

void GameplayManager::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

int GameplayManager::CurrentLevelIndex() const {
  const int level = Constants::selectedLevel;
  const int last = static_cast<int>(levelinfo.size()) - 1;
  if (level >= 0 && level <= last) return level;
  // selectedLevel is written from outside the scene (menus, scenarios); a level the table does
  // not have plays the nearest one rather than reading past the table.
  const int nearest = std::clamp(level, 0, std::max(last, 0));
  if (!warnedLevel_) {
    warnedLevel_ = true;
    eng::Log::Warning("GameplayManager '" + gameObject().Path() + "': selected level " +
                      std::to_string(level) + " is not in the level table (" +
                      std::to_string(levelinfo.size()) + " rows); playing level " +
                      std::to_string(nearest));
  }
  return nearest;
}

const PerLevelInfo& GameplayManager::CurrentLevel() const {
  static const PerLevelInfo kNoLevel;
  if (levelinfo.empty()) return kNoLevel;
  return levelinfo[static_cast<size_t>(CurrentLevelIndex())];
}

void GameplayManager::Start() {
  difficulty_ = Constants::Difficulty();
  DistanceDrawByLayer::roomPropsLayer = DistanceDrawByLayer::ForQuality(Constants::Quality());
  alive_flag::Set(true);
  islevelComplete = false;
  winScheduled_ = false;
  earnedStars_ = 0;
  playSeconds_ = 0.0f;

  game_sound::StopMusic(&AudioClipsSource::MainMenuClip);
  game_sound::PlayMusic(&AudioClipsSource::GamePlayClip);

  eng::Log::Info("levelselcted   " + std::to_string(Constants::selectedLevel));
  eng::Log::Info("playerlevel  " + std::to_string(Constants::PlayerLvl()));
  if (Constants::PlayerLvl() < Constants::selectedLevel) {
    if (eng::Text* text = alertText.Get())
      text->SetText(
          "Level {level} is above your monster's level {player}.\nYou can play it, but the "
          "enemies hit hard.",
          {{"level", LevelStats::LevelNumber(Constants::selectedLevel)},
           {"player", LevelStats::LevelNumber(Constants::PlayerLvl())}});
    eng::SetActive(LevelAlertPanel, true);
  }

  WinCondition = 0;

  assert(!PostionsInGameplay.empty() && "GameplayManager needs a start-position group");
  if (PostionsInGameplay.empty()) return;
  const int g = eng::Random::Range(0, static_cast<int>(PostionsInGameplay.size()));
  eng::Log::Info("Group" + std::to_string(g) + "Select");
  const ::PlayerPostion& group = PostionsInGameplay[static_cast<size_t>(g)];
  eng::GameObject* point = group.plaPostions.Get();
  if (eng::GameObject* player = PlayerPostion.Get(); player && point) {
    player->transform().SetPosition(point->transform().position());
    player->transform().SetRotation(point->transform().rotation());
  }
  PlaceEnemies(group);
}

glm::vec3 GameplayManager::RandomPoint(const ::PlayerPostion& group) const {
  if (group.enyPostion.empty()) return glm::vec3(0.0f);
  const int i = eng::Random::Range(0, static_cast<int>(group.enyPostion.size()));
  eng::GameObject* point = group.enyPostion[static_cast<size_t>(i)].Get();
  return point ? point->transform().position() : glm::vec3(0.0f);
}

void GameplayManager::PlaceEnemies(const ::PlayerPostion& group) {
  for (auto& enemy : Enimes) eng::SetActive(enemy, false);
  const std::vector<int>& picks = CurrentLevel().EnemyPrefeabNum;
  auto enemyAt = [this](int index) -> eng::GameObject* {
    if (index < 0 || static_cast<size_t>(index) >= Enimes.size()) return nullptr;
    return Enimes[static_cast<size_t>(index)].Get();
  };
  if (picks.empty()) return;
  if (picks.size() == 2) {
    eng::GameObject* a = enemyAt(picks[0]);
    eng::GameObject* b = enemyAt(picks[1]);
    if (a) a->SetActive(true);
    if (b) b->SetActive(true);
    // Two independent picks: both monsters may start at the same point.
    const glm::vec3 pa = RandomPoint(group);
    const glm::vec3 pb = RandomPoint(group);
    if (a) a->transform().SetPosition(pa);
    if (b) b->transform().SetPosition(pb);
    return;
  }
  if (eng::GameObject* a = enemyAt(picks[0])) {
    a->SetActive(true);
    a->transform().SetPosition(RandomPoint(group));
  }
}

void GameplayManager::Update() {
  // The star grade's clock runs only while the player is in the fight: not while paused, dead
  // (waiting on the revive offer) or frozen by the win.
  if (alive_flag::Get()) playSeconds_ += eng::Time::deltaTime();
  if (winScheduled_) {
    // Frozen again every frame until the scene goes, as a won level must stay; the alive flag
    // refuses to come back on meanwhile, so nothing in between can let a hit land.
    FreezePlayer();
    return;
  }
  // Reaching or passing the target wins: two counted deaths in one frame may jump over it.
  // The win is scheduled once.
  if (WinCondition < CurrentLevel().EnimesAmount) return;
  winScheduled_ = true;
  FreezePlayer();
  winSeconds_ = playSeconds_;
  Invoke("levelwindelay", kWinDelaySeconds);
}

void GameplayManager::FreezePlayer() {
  alive_flag::Set(false);
  // The combat and movement controllers let go of the player's input while it holds.
  if (attacks* combat = attacks::instance()) combat->frozen = true;
}

void GameplayManager::GradeWin() {
  float left = 0.0f;
  float full = 0.0f;
  if (PlayerHealthControl* health = playerHealth.Get()) {
    left = health->currentHealth();
    full = health->StartingHealth;
  }
  earnedStars_ = starGrade.Stars(left, full, winSeconds_, std::max(CurrentLevel().EnimesAmount, 0));
  // The level keeps its best grade: replaying it worse does not take stars away. What the win
  // stores lands together.
  eng::PrefBatch win;
  Constants progress;
  const int level = CurrentLevelIndex();
  if (earnedStars_ > progress.GetLevelStars(level, difficulty_))
    progress.setLevelStars(level, earnedStars_, difficulty_);
  for (size_t i = 0; i < winStars.size(); ++i)
    if (eng::Graphic* star = winStars[i].Get())
      star->color = static_cast<int>(i) < earnedStars_ ? starLit : starDim;
}

void GameplayManager::levelwindelay() {
  if (islevelComplete) return;
  eng::Log::Info("level win");
  game_sound::StopMusic(&AudioClipsSource::GamePlayClip);
  game_sound::Effect(&AudioClipsSource::LevelWinMusic);
  alive_flag::Set(false);
  GradeWin();
  eng::SetActive(LevelWinPannel, true);
  islevelComplete = true;
  Invoke("invokecalladd", kAdDelaySeconds);
}

void GameplayManager::invokecalladd() {
  ads_bridge::ShowInterstitial();
}

void GameplayManager::closeAlert() {
  game_sound::Effect(&AudioClipsSource::ButtonClick);
  eng::SetActive(LevelAlertPanel, false);
}

void GameplayManager::Describe(nlohmann::json& entry) const {
  eng::Behaviour::Describe(entry);
  entry["gameplay"] = {{"level", CurrentLevelIndex()},     {"target", CurrentLevel().EnimesAmount},
                       {"WinCondition", WinCondition},     {"winPending", winScheduled_},
                       {"levelComplete", islevelComplete}, {"stars", earnedStars_}};
}

const eng::OpTable& GameplayManager::Ops() const {
  static const eng::OpTable table{
      eng::Op<&GameplayManager::closeAlert>("closeAlert"),
      eng::Op<&GameplayManager::levelwindelay>("levelwindelay"),
      eng::Op<&GameplayManager::invokecalladd>("invokecalladd"),
      eng::Op<&GameplayManager::CurrentLevelIndex>("CurrentLevelIndex"),
      eng::Op<&GameplayManager::earnedStars>("earnedStars"),
  };
  return table;
}
