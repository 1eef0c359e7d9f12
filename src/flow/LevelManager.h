// The level-selection panel: highlights the picked level, shows its enemy and the player's
// statistics, stores the pick in Constants::selectedLevel and starts the gameplay scene.
#pragma once

#include <vector>

#include "flow/MarkerAnimator.h"
#include "flow/levelUiInfo.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LevelManager : public eng::Behaviour {
  ENG_COMPONENT(LevelManager)

 public:
  // The first manager becomes instance(); a later one destroys its whole object.
  void Awake() override;
  // Each activation shows Constants::selectedLevel, so reopening shows the level picked last.
  void OnEnable() override;
  // Highlight and enemy once more, then the player display (not refreshed during the load).
  void Start() override;
  void OnDestroy() override;

  static LevelManager* instance();

  // A level outside the parallel arrays is a warning and keeps the current selection.
  void btnSelect(int lvlnum);
  void btnplay();
  void LevelSelectionBack();

  // Level highlighted on the panel, mirrored into Constants::selectedLevel.
  static inline int SelectedLevel = 0;

  eng::Ref<eng::Text> EHtxt;
  eng::Ref<eng::Text> EStxt;
  eng::Ref<eng::Text> EDtxt;
  eng::Ref<eng::Text> Enametxt;
  eng::Ref<eng::Text> cxp;
  eng::Ref<eng::Text> txp;
  eng::Ref<eng::Text> lvlnum;
  eng::Ref<eng::Image> Hbar;   // enemy health ÷ 550
  eng::Ref<eng::Image> Sbar;   // enemy speed ÷ 1000
  eng::Ref<eng::Image> Dbar;   // enemy damage ÷ 1000
  eng::Ref<eng::Image> xpbar;  // experience ÷ the row's target
  // Parallel, indexed by level number from 0; icons fixes the number of levels.
  std::vector<eng::Ref<eng::GameObject>> icons;
  std::vector<levelUiInfo> levelUi;
  std::vector<eng::Ref<eng::GameObject>> btnAni;
  std::vector<eng::Ref<MarkerAnimator>> redicon;
  eng::Ref<eng::Text> PH;
  eng::Ref<eng::Text> PD;
  eng::Ref<eng::Text> PS;
  eng::Ref<eng::Image> phbar;
  eng::Ref<eng::Image> psbar;
  eng::Ref<eng::Image> pdbar;
  eng::Ref<eng::GameObject> levelSelectionPannel;

 private:
  // True when `level` indexes every parallel array; otherwise a warning naming `from`.
  bool IsLevel(int level, const char* from) const;
  void Highlight(int level);
  void ShowEnemy(int level);
  void ShowPlayer();

  static eng::Ref<LevelManager> instance_;
};
