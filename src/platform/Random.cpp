#include "platform/Random.h"

#include <random>

namespace eng {
namespace {

// mt19937_64's output is fixed by the C++ standard, but the std distributions are not: each
// standard library maps the stream to ranges its own way. The mapping below is ours, so a seed
// replays the same on every platform.
struct State {
  uint64_t seed = 1;
  std::mt19937_64 gen{1};
};

State g;

}  // namespace

void Random::Seed(uint64_t seed) {
  g.seed = seed;
  g.gen.seed(seed);
}

uint64_t Random::seed() {
  return g.seed;
}

uint64_t Random::Bits() {
  return g.gen();
}

uint64_t Random::Below(uint64_t bound) {
  if (bound == 0) return 0;
  // Rejecting the first 2^64 mod bound values leaves a whole number of copies of [0, bound).
  const uint64_t threshold = (0 - bound) % bound;
  for (;;) {
    const uint64_t r = g.gen();
    if (r >= threshold) return r % bound;
  }
}

float Random::UnitFromBits(uint64_t bits) {
  // The top 24 bits fill a float's mantissa exactly: 2^24 evenly spaced values in [0, 1).
  return static_cast<float>(bits >> 40) * 0x1p-24f;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(Below(span)));
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  const float v = min + UnitFromBits(g.gen()) * (max - min);
  // Rounding can carry min + u * (max - min) just past max when the range is wide.
  return v > max ? max : v;
}

float Random::value() {
  return UnitFromBits(g.gen());
}

}  // namespace eng
