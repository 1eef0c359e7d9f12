/*
 * Drives the level-selection panel from one level number. A pick goes through btnSelect, where
 * IsLevel checks it, ShowEnemy and Highlight draw it, and Constants::selectedLevel receives it;
 * OnEnable sends the stored level down the same path. Start draws the selection again and adds the
 * player's figures. Highlight and ShowEnemy index the arrays without a check, so IsLevel must have
 * accepted the level before either is called.
 */
#include "flow/LevelManager.h"

#include <cassert>
#include <string>

#include "audio/GameSound.h"
#include "core/Constants.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "progression/LevelStats.h"
#include "progression/XpController.h"

eng::Ref<LevelManager> LevelManager::instance_;

namespace {

constexpr float kEnemyHealthFull = 550.0f;
constexpr float kEnemyValueFull = 1000.0f;

void SetText(eng::Ref<eng::Text>& text, const std::string& value) {
  if (eng::Text* t = text.Get()) t->SetText(value);
}
void SetFill(eng::Ref<eng::Image>& image, float value) {
  if (eng::Image* i = image.Get()) i->SetFillAmount(value);
}

}  // namespace

LevelManager* LevelManager::instance() {
  return instance_.Get();
}

void LevelManager::Awake() {
  if (instance()) {
    eng::Destroy(gameObject());
    return;
  }
  instance_ = this;
}

void LevelManager::OnDestroy() {
  // A duplicate rejected in Awake is destroyed as well, and must not clear the reference to the
  // manager in use.
  if (instance_.Get() == this) instance_ = nullptr;
}

bool LevelManager::IsLevel(int level, const char* from) const {
  const size_t n = icons.size();
  // The sign is tested before the cast, which would turn -1 into a huge index. The other arrays
  // must be at least as long as icons, because Highlight runs over all icons and indexes btnAni
  // and redicon alongside: with 5 icons and 4 levelUi records even level 0 is refused.
  if (level >= 0 && static_cast<size_t>(level) < n && levelUi.size() >= n && btnAni.size() >= n &&
      redicon.size() >= n)
    return true;
  eng::Log::Warning(gameObject().Path() + " (LevelManager): level " + std::to_string(level) +
                    " from " + from + " is not in the level table; keeping level " +
                    std::to_string(SelectedLevel));
  return false;
}

void LevelManager::OnEnable() {
  // Keeps a rejected duplicate from changing the static selection that it shares with the manager
  // in use.
  if (instance() != this) return;
  // With 5 levels, a stored 9 and a panel selection of 3, both become 3; if the panel's number is
  // out of range too, both become 0, which btnSelect checks once more in case the table is empty.
  if (!IsLevel(Constants::selectedLevel, "selectedLevel")) {
    // What the panel shows is what the play button plays.
    Constants::selectedLevel = IsLevel(SelectedLevel, "the panel") ? SelectedLevel : 0;
    SelectedLevel = Constants::selectedLevel;
  }
  btnSelect(Constants::selectedLevel);
}

void LevelManager::Start() {
  if (instance() != this) return;
  if (IsLevel(Constants::selectedLevel, "selectedLevel")) SelectedLevel = Constants::selectedLevel;
  if (IsLevel(SelectedLevel, "the panel")) {
    Highlight(SelectedLevel);
    ShowEnemy(SelectedLevel);
    if (eng::GameObject* icon = icons[static_cast<size_t>(SelectedLevel)].Get())
      icon->SetActive(true);
  }
  ShowPlayer();
}

void LevelManager::Highlight(int level) {
  // Resets every level first, so the previously selected one need not be known.
  for (size_t i = 0; i < icons.size(); ++i) {
    if (eng::GameObject* b = btnAni[i].Get()) b->transform().localScale = glm::vec3(1.3f);
    if (eng::GameObject* icon = icons[i].Get()) icon->SetActive(false);
    if (MarkerAnimator* a = redicon[i].Get()) a->SetBool("start", false);
  }
  const auto n = static_cast<size_t>(level);
  if (MarkerAnimator* a = redicon[n].Get()) a->SetBool("start", true);
  if (eng::GameObject* icon = icons[n].Get()) icon->SetActive(true);
  if (eng::GameObject* b = btnAni[n].Get()) b->transform().localScale = glm::vec3(2.0f);
}

void LevelManager::ShowEnemy(int level) {
  const levelUiInfo& info = levelUi[static_cast<size_t>(level)];
  SetText(EHtxt, LevelStats::Number(info.enemyH));
  SetText(EDtxt, LevelStats::Number(info.enemyD));
  SetText(EStxt, LevelStats::Number(info.enemyS));
  SetText(Enametxt, info.enemyName);
  // Health 275 fills half the bar, while damage or speed 250 fills a quarter.
  SetFill(Hbar, info.enemyH / kEnemyHealthFull);
  SetFill(Dbar, info.enemyD / kEnemyValueFull);
  SetFill(Sbar, info.enemyS / kEnemyValueFull);
}

void LevelManager::ShowPlayer() {
  XpController* xp = XpController::instance();
  assert(xp && "the experience controller must exist before level selection's first frame");
  // The assert is gone when NDEBUG is defined; this test then leaves the player display as it was.
  if (!xp) return;
  const PlayersLevel& row = xp->CurrentRow();
  const float experience = Constants::PlayerXp();
  SetFill(xpbar, experience / row.TargetXpToNewLevel);
  SetText(cxp, LevelStats::Number(experience));
  SetText(txp, LevelStats::Number(row.TargetXpToNewLevel));
  SetText(lvlnum, LevelStats::LevelNumber(Constants::PlayerLvl()));
  const LevelStats stats = xp->CurrentStats();
  SetText(PS, stats.speedText);
  SetText(PH, stats.healthText);
  SetText(PD, stats.powerText);
  SetFill(phbar, stats.healthFill);
  SetFill(psbar, stats.speedFill);
  SetFill(pdbar, stats.powerFill);
}

void LevelManager::btnSelect(int lvlnum) {
  if (!IsLevel(lvlnum, "a level button")) return;
  SelectedLevel = lvlnum;
  ShowEnemy(lvlnum);
  Highlight(lvlnum);
  Constants::selectedLevel = SelectedLevel;
}

void LevelManager::btnplay() {
  game_sound::Effect(&AudioClipsSource::ButtonClick);
  // The scene name carries no level: the pick is already in Constants::selectedLevel, written by
  // btnSelect.
  eng::Engine::Get().LoadScene("GamePlay");
}

void LevelManager::LevelSelectionBack() {
  game_sound::Effect(&AudioClipsSource::BackButtonClip);
  eng::SetActive(levelSelectionPannel, false);
}

const eng::OpTable& LevelManager::Ops() const {
  static const eng::OpTable table{
      eng::Op<&LevelManager::btnSelect>("btnSelect"),
      eng::Op<&LevelManager::btnplay>("btnplay"),
      eng::Op<&LevelManager::LevelSelectionBack>("LevelSelectionBack"),
  };
  return table;
}
