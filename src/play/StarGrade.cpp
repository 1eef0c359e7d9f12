#include "play/StarGrade.h"

#include <algorithm>
#include <cmath>

int StarGrade::Stars(float healthLeft, float startingHealth, float seconds,
                     int requiredKills) const {
  int stars = 1;
  // A missing or broken health reading earns no health star rather than a free one.
  if (startingHealth > 0 && std::isfinite(healthLeft) &&
      healthLeft / startingHealth >= healthForStar)
    ++stars;
  const float par = parSecondsPerKill * static_cast<float>(std::max(requiredKills, 1));
  if (std::isfinite(seconds) && seconds <= par) ++stars;
  return stars;
}
