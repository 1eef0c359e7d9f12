// One row of the gameplay level table: how many counted kills win the level and which of the
// scene's big monsters it activates.
#pragma once

#include <vector>

struct PerLevelInfo {
  int EnimesAmount = 1;              // counted enemy deaths that win the level
  std::vector<int> EnemyPrefeabNum;  // indices into GameplayManager::Enimes; one or two
};
