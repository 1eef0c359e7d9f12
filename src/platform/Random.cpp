#include "platform/Random.h"

#include <random>

namespace eng {
namespace {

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

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(g.gen);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> d(min, max);
  return d(g.gen);
}

float Random::value() {
  return Range(0.0f, 1.0f);
}

}  // namespace eng
