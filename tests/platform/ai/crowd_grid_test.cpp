// The crowd grid finds every member within a cell's width of a point, once each, whatever the
// cell coordinates' signs or the buckets they share, and rebuilding at the same size allocates
// nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/ai/CrowdGrid.h"
#include "platform/counting_allocator.h"

namespace {

// Compares the grid's neighbour queries with a plain distance pass over a repeatable pseudo-random
// crowd, then covers extreme coordinates and memory use on rebuilds. Scatter supplies crowds and
// query points, the same ones for the same seed, on both sides of zero. Each grid reads positions
// and identities through callbacks; an identity is the address of a crowd element, so the vector
// must stay put while entries are compared.
std::vector<glm::vec3> Scatter(size_t n, uint32_t seed) {
  std::vector<glm::vec3> out;
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly: a shifted seed of 2^23 gives 0.5 * 60 - 30 = 0.
    const float x = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 60.0f - 30.0f;
    seed = seed * 1664525u + 1013904223u;
    const float z = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 60.0f - 30.0f;
    out.emplace_back(x, 0.0f, z);
  }
  return out;
}

TEST(CrowdGrid, FindsWhatAPassOverTheCrowdFinds) {
  const float cell = 1.5f;
  for (size_t n : {1u, 7u, 300u}) {
    const std::vector<glm::vec3> crowd = Scatter(n, 11u + static_cast<uint32_t>(n));
    eng::CrowdGrid grid;
    grid.Rebuild(
        crowd.size(), cell, [&](size_t i) { return crowd[i]; },
        [&](size_t i) -> const void* { return &crowd[i]; });
    for (const glm::vec3& at : Scatter(50, 3u)) {
      std::vector<const void*> found;
      grid.ForNear(at, [&](const eng::CrowdGrid::Entry& e) {
        if (glm::length(e.position - at) <= cell) found.push_back(e.who);
      });
      std::vector<const void*> want;
      for (const glm::vec3& p : crowd)
        if (glm::length(p - at) <= cell) want.push_back(&p);
      // Visiting order does not matter here, but duplicates survive the sort, so a member handed
      // over twice fails the comparison.
      std::sort(found.begin(), found.end());
      std::sort(want.begin(), want.end());
      EXPECT_EQ(found, want) << n << " members, near " << at.x << ", " << at.z;
    }
  }
}

TEST(CrowdGrid, FarOffPositionsStayInTheGrid) {
  // Neither 1e30 nor NaN converts to an integer cell by a plain cast, which would be undefined
  // behaviour.
  const std::vector<glm::vec3> crowd{{1e30f, 0, -1e30f}, {NAN, 0, 0}, {0, 0, 0}};
  eng::CrowdGrid grid;
  grid.Rebuild(
      crowd.size(), 1.0f, [&](size_t i) { return crowd[i]; },
      [&](size_t i) -> const void* { return &crowd[i]; });
  int near = 0;
  grid.ForNear(glm::vec3(0.2f, 0, 0.2f), [&](const eng::CrowdGrid::Entry&) { ++near; });
  EXPECT_GE(near, 1);
  EXPECT_EQ(grid.size(), 3u);
}

TEST(CrowdGrid, RebuildingAtTheSameSizeAllocatesNothing) {
  const std::vector<glm::vec3> crowd = Scatter(200, 5u);
  eng::CrowdGrid grid;
  auto rebuild = [&] {
    grid.Rebuild(
        crowd.size(), 1.5f, [&](size_t i) { return crowd[i]; },
        [&](size_t i) -> const void* { return &crowd[i]; });
  };
  // The first build may allocate its storage, so it runs before counting starts.
  rebuild();
  counting_allocator::Start();
  for (int i = 0; i < 10; ++i) rebuild();
  EXPECT_EQ(counting_allocator::Stop(), 0);
}

}  // namespace
