// How a player-level row is shown to the player: health, speed and power as text and bar fill,
// plus the level number and plain number text. The experience panels and level selection share it.
#pragma once

#include <string>

#include "progression/PlayersLevel.h"

struct LevelStats {
  // Plain decimal text, the shortest that reads back as the same float: 1000, 12.5, 0.15.
  // Never an exponent, so the last level's huge target still reads as digits.
  static std::string Number(float value);
  // The stored level plus 1 with at least two digits: stored level 0 shows "01".
  static std::string LevelNumber(int storedLevel);
  // `fullHealth` is the Health that fills the bar completely (row 9's); it must be above 0.
  static LevelStats Of(const PlayersLevel& row, float fullHealth);

  std::string healthText;  // Health
  float healthFill = 0;    // Health / fullHealth; above 1 for rows past the reference
  std::string speedText;   // speed x 10
  float speedFill = 0;     // speed x 10 / 1000
  std::string powerText;   // (punch + beam + jump) x 10; fire is left out
  float powerFill = 0;     // that power / 1000
};
