// The game's one source of random numbers, seeded once per run so that a headless run with the
// same seed plays out the same way.
#pragma once

#include <cstdint>

namespace eng {

class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t seed();
  // An int in [minInclusive, maxExclusive); min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [min, max].
  static float Range(float min, float max);
  static float value();  // [0, 1]
};

}  // namespace eng
