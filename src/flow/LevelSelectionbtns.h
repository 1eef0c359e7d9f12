// Restarts the selected level's marker animation whenever the level buttons are shown, so the
// marker of the level picked last is the one that moves.
#pragma once

#include <vector>

#include <string>

#include "flow/MarkerAnimator.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

class LevelSelectionbtns : public eng::Behaviour {
  ENG_COMPONENT(LevelSelectionbtns)

 public:
  // Every "start" false, then redIcon[selectedLevel] true. A selectedLevel outside redIcon is a
  // warning and leaves every marker still. Also writes each level's stored stars.
  void OnEnable() override;

  // Each level's stored stars for the stored difficulty.
  void ShowStars();

  // Three stars, the first `stars` of them lit, as text markup.
  static std::string StarsMarkup(int stars);

  std::vector<eng::Ref<MarkerAnimator>> redIcon;  // one per level, by level number
  std::vector<eng::Ref<eng::Text>> stars;         // one per level: the best grade won there
};
