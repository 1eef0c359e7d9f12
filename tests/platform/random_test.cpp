// The random service's sequences are fixed for a seed on every platform: the engine's own
// mapping from the 64-bit stream, not the standard library's distributions, decides each value.
// A change to any figure below breaks every recorded replay and seeded expectation.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/Random.h"

namespace {

using eng::Random;

TEST(Random, GoldenSequencesForASeed) {
  // mt19937_64's own stream: the standard fixes it, so these hold on any library.
  Random::Seed(20);
  constexpr std::array<uint64_t, 4> bits{0xb7355bcccb7eb8c5ull, 0xe8a0adb1c59030f7ull,
                                         0xcc16f60c5f19e5c6ull, 0x35f454f81b12029full};
  for (uint64_t want : bits) EXPECT_EQ(Random::Bits(), want);

  Random::Seed(20);
  constexpr std::array<int, 6> small{1, 3, 6, 5, 7, 1};
  for (int want : small) EXPECT_EQ(Random::Range(0, 10), want);
  constexpr std::array<int, 4> wide{165749, -417127, 656708, -548917};
  for (int want : wide) EXPECT_EQ(Random::Range(-1000000, 1000000), want);
  constexpr std::array<float, 4> ranged{5.87270546f, 2.79422474f, 2.53839397f, 1.58684921f};
  for (float want : ranged) EXPECT_EQ(Random::Range(-2.5f, 7.5f), want);
  constexpr std::array<float, 4> unit{0.550043225f, 0.626777589f, 0.368310511f, 0.20370996f};
  for (float want : unit) EXPECT_EQ(Random::value(), want);
  EXPECT_EQ(Random::seed(), 20u);
}

TEST(Random, RangesKeepTheirBounds) {
  Random::Seed(7);
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty int range gives its minimum";
  EXPECT_EQ(Random::Range(9, 3), 9);
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
  EXPECT_EQ(Random::Below(0), 0u);
  // The whole int range, and the float mapping's extremes.
  for (int i = 0; i < 1000; ++i) {
    const int v = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(v, INT32_MAX);
    const float f = Random::Range(-1e30f, 1e30f);
    EXPECT_GE(f, -1e30f);
    EXPECT_LE(f, 1e30f);
  }
  EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
  EXPECT_LT(Random::UnitFromBits(~0ull), 1.0f);
  // Every value of a small range turns up, none outside it.
  std::array<int, 3> seen{};
  for (int i = 0; i < 300; ++i) {
    const int v = Random::Range(-1, 2);
    ASSERT_GE(v, -1);
    ASSERT_LT(v, 2);
    ++seen[static_cast<size_t>(v + 1)];
  }
  for (int n : seen) EXPECT_GT(n, 50);
}

}  // namespace
