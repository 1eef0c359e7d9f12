/*
 * Answers two lookups for the level: a level's starting number of small enemies and a big kind's
 * bar divisor.
 */
#include "scenes/level/ArenaContent.h"

#include <algorithm>

#include "enemies/Cockrich.h"
#include "enemies/Dragon.h"
#include "enemies/MecVarkaan.h"
#include "enemies/hydra.h"

int ArenaContent::SmallAtStart(int level) const {
  if (smallAtStart.empty()) return 0;
  // With three entries, level 7 reads index 2 and level -1 index 0. An empty list must return
  // earlier, since the upper bound would be -1.
  const size_t i =
      static_cast<size_t>(std::clamp(level, 0, static_cast<int>(smallAtStart.size()) - 1));
  return smallAtStart[i];
}

float ArenaContent::Divisor(const std::string& kind) {
  if (kind == "hydra") return hydra::kHealthDivisor;
  if (kind == "Dragon") return Dragon::kHealthDivisor;
  if (kind == "Cockrich") return Cockrich::kHealthDivisor;
  if (kind == "MecVarkaan") return MecVarkaan::kHealthDivisor;
  return 0;
}
