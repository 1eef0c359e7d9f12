// One row of the level table in data/levels.json: what level selection shows of the level, and
// the gameplay row (kill target and enemy indices) that the gameplay scene sets the level up by.
#pragma once

#include <vector>

#include "flow/levelUiInfo.h"

struct LevelEntry {
  levelUiInfo ui;
  int EnimesAmount = 1;              // counted enemy deaths that win the level
  std::vector<int> EnemyPrefeabNum;  // indices into the gameplay scene's enemy list; 1 or 2
};
