// Restarts the selected level's marker animation whenever the level buttons are shown, so the
// marker of the level picked last is the one that moves.
#pragma once

#include <vector>

#include "flow/MarkerAnimator.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

class LevelSelectionbtns : public eng::Behaviour {
  ENG_COMPONENT(LevelSelectionbtns)

 public:
  // Every "start" false, then redIcon[selectedLevel] true. A selectedLevel outside redIcon is a
  // warning and leaves every marker still.
  void OnEnable() override;

  std::vector<eng::Ref<MarkerAnimator>> redIcon;  // one per level, by level number
};
