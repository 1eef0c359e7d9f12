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
  // A float in [min, max).
  static float Range(float min, float max);
  static float value();  // [0, 1)

  // The raw 64-bit stream (mt19937_64, whose sequence the C++ standard fixes).
  static uint64_t Bits();
  // Uniform in [0, bound), without bias; 0 when bound is 0.
  static uint64_t Below(uint64_t bound);
  // Any 64-bit stream's value as a float in [0, 1), the same on every platform.
  static float UnitFromBits(uint64_t bits);
};

}  // namespace eng
