// What level selection shows of one level's enemy. Descriptive only: the enemies' real strength
// is set on the enemy objects of the gameplay scene.
#pragma once

#include <string>

struct levelUiInfo {
  std::string enemyName;  // shown as is
  float enemyH = 0;       // health; the bar is full at 550
  float enemyS = 0;       // speed; the bar is full at 1000
  float enemyD = 0;       // damage; the bar is full at 1000
};
