// Grades a won level with 1 to 3 stars: one for the win, one for finishing with enough health
// left, one for finishing inside the par time. Pure arithmetic so the thresholds are testable.
#pragma once

struct StarGrade {
  float healthForStar = 0.5f;       // fraction of the starting health left that earns a star
  float parSecondsPerKill = 90.0f;  // par time: this many seconds per required kill (at least 1)

  // `healthLeft` and `startingHealth` in health points; `seconds` from the level's start.
  int Stars(float healthLeft, float startingHealth, float seconds, int requiredKills) const;
};
