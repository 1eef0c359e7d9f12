// Runs one level of the gameplay scene: sets the level up before its first frame (draw distance,
// music, warning, start group, enemies), counts kills to the win, and shows the win panel with
// its music, stars and interstitial. It never loads a scene; the in-game menu does that.
#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/Constants.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "play/PerLevelInfo.h"
#include "play/PlayerPostion.h"
#include "play/StarGrade.h"

namespace eng {
class GameObject;
class Graphic;
class Text;
}  // namespace eng
class PlayerHealthControl;

class GameplayManager : public eng::Behaviour {
  ENG_COMPONENT(GameplayManager)

 public:
  // Shows Enviornment and becomes the instance (the newest manager wins).
  void Awake() override;
  // Sets the level up: draw distance, alive flag, music, warning, counter, start group, enemies.
  void Start() override;
  // Wins once the counter reaches the target.
  void Update() override;
  void OnDestroy() override;
  // The state document: "gameplay" with the level, its target, WinCondition, winPending,
  // levelComplete and stars.
  void Describe(nlohmann::json& entry) const override;

  // Bound to the close button of LevelAlertPanel.
  void closeAlert();
  // Timer targets ("levelwindelay" 4 s after the target is reached, "invokecalladd" 2 s later).
  void levelwindelay();
  void invokecalladd();

  // The row being played: levelinfo[selectedLevel], or the last row (with a warning) when the
  // stored selection lies outside the table.
  const PerLevelInfo& CurrentLevel() const;
  int CurrentLevelIndex() const;
  bool levelComplete() const { return islevelComplete; }
  // True from the frame the target is reached; the win panel follows 4 s later.
  bool winPending() const { return winScheduled_; }
  // Stars of this run's win; 0 until the win panel is shown.
  int earnedStars() const { return earnedStars_; }

  static GameplayManager* instance();

  // Counted big-monster deaths of the current run; the enemy scripts add to it.
  static inline int WinCondition = 0;

  eng::Ref<eng::GameObject> Enviornment;            // shown when the manager is created
  std::vector<::PlayerPostion> PostionsInGameplay;  // start-position groups; at least one
  eng::Ref<eng::GameObject> PlayerPostion;          // the player, moved to the group's point
  std::vector<PerLevelInfo> levelinfo;              // indexed by level number from 0
  std::vector<eng::Ref<eng::GameObject>> Enimes;    // every big monster of the scene
  eng::Ref<eng::GameObject> LevelWinPannel;
  eng::Ref<eng::GameObject> LevelAlertPanel;
  eng::Ref<eng::Text> alertText;  // the warning's text, naming both levels when it shows

  // Grading of a win: the player's health at the win against its starting health, and the
  // time from the level's start to the last required kill.
  eng::Ref<PlayerHealthControl> playerHealth;
  StarGrade starGrade;
  std::array<eng::Ref<eng::Graphic>, 3> winStars;  // lit (earned) or dim on the win panel
  glm::vec4 starLit{1.0f, 0.80f, 0.20f, 1.0f};
  glm::vec4 starDim{0.25f, 0.26f, 0.30f, 0.9f};

 private:
  void PlaceEnemies(const ::PlayerPostion& group);
  glm::vec3 RandomPoint(const ::PlayerPostion& group) const;
  void GradeWin();
  // The won player: not alive, and held still by the combat controller's frozen flag.
  void FreezePlayer();

  bool islevelComplete = false;
  bool winScheduled_ = false;
  float playSeconds_ = 0.0f;  // game seconds of this run spent fighting
  float winSeconds_ = 0.0f;
  int earnedStars_ = 0;
  mutable bool warnedLevel_ = false;
  static eng::Ref<GameplayManager> instance_;
  // The difficulty the run started at: its grade goes to that difficulty's stars, whatever the
  // pause panel is set to by the win.
  int difficulty_ = Constants::kNormal;
};
