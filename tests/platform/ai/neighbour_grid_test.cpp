// The crowd grid finds every member within a cell's width of a point, once each, whatever the
// cell coordinates' signs or the buckets they share, and rebuilding at the same size allocates
// nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/ai/NeighbourGrid.h"
#include "platform/counting_allocator.h"

namespace {

std::vector<glm::vec3> Scatter(size_t n, uint32_t seed, float across = 60.0f) {
  std::vector<glm::vec3> out;
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float x =
        static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * across - across / 2;
    seed = seed * 1664525u + 1013904223u;
    const float z =
        static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * across - across / 2;
    out.emplace_back(x, 0.0f, z);
  }
  return out;
}

TEST(NeighbourGrid, FindsWhatAPassOverTheCrowdFinds) {
  const float cell = 1.5f;
  for (size_t n : {1u, 7u, 300u}) {
    const std::vector<glm::vec3> crowd = Scatter(n, 11u + static_cast<uint32_t>(n));
    eng::NeighbourGrid grid;
    grid.Rebuild(
        crowd.size(), cell, [&](size_t i) { return crowd[i]; },
        [&](size_t i) -> const void* { return &crowd[i]; });
    for (const glm::vec3& at : Scatter(50, 3u)) {
      std::vector<const void*> found;
      grid.ForNear(at, [&](const eng::NeighbourGrid::Entry& e) {
        if (glm::length(e.position - at) <= cell) found.push_back(e.who);
      });
      std::vector<const void*> want;
      for (const glm::vec3& p : crowd)
        if (glm::length(p - at) <= cell) want.push_back(&p);
      std::sort(found.begin(), found.end());
      std::sort(want.begin(), want.end());
      EXPECT_EQ(found, want) << n << " members, near " << at.x << ", " << at.z;
    }
  }
}

// A radius query leaves out only cells wholly beyond the radius: it meets every member within
// it, in the order that keeps a crowd's moves the same whatever cells it skips (by cell row,
// then column, then the order the members were filed), also when a row wraps past the last
// bucket (a small crowd has few buckets).
TEST(NeighbourGrid, ARadiusFindsEveryMemberWithinItInCellOrder) {
  const float cell = 1.875f;
  // Sparse, and packed as a crowd round its target is (about 3 a square metre).
  for (auto [n, across] : {std::pair{1u, 60.0f}, {7u, 60.0f}, {300u, 60.0f}, {300u, 10.0f}}) {
    const std::vector<glm::vec3> crowd = Scatter(n, 29u + static_cast<uint32_t>(n), across);
    eng::NeighbourGrid grid;
    grid.Rebuild(
        crowd.size(), cell, [&](size_t i) { return crowd[i]; },
        [&](size_t i) -> const void* { return &crowd[i]; });
    for (float radius : {cell, 0.8f * cell, 0.3f * cell}) {
      std::vector<glm::vec3> points = Scatter(200, 17u, across);
      // Points on and just off cell borders, where a skipped cell is closest.
      for (float x : {0.0f, cell, -cell, 2 * cell - 1e-4f})
        for (float z : {0.0f, cell + 1e-4f, -3 * cell}) points.emplace_back(x, 0.0f, z);
      for (const glm::vec3& at : points) {
        const auto within = [&](const glm::vec3& p) {
          const glm::vec3 d = p - at;
          return d.x * d.x + d.z * d.z < radius * radius;
        };
        std::vector<size_t> found;
        grid.ForWithin(at, radius, [&](const eng::NeighbourGrid::Entry& e) {
          if (within(e.position))
            found.push_back(static_cast<size_t>(static_cast<const glm::vec3*>(e.who) - &crowd[0]));
        });
        std::vector<size_t> want;
        for (size_t i = 0; i < crowd.size(); ++i)
          if (within(crowd[i])) want.push_back(i);
        const auto key = [&](size_t i) {
          return std::make_tuple(std::floor(crowd[i].z / cell), std::floor(crowd[i].x / cell), i);
        };
        std::sort(want.begin(), want.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
        EXPECT_EQ(found, want) << n << " members, radius " << radius << ", near " << at.x << ", "
                               << at.z;
      }
    }
  }
}

// Each entry carries its member's mark, as filed and as set since, whichever bucket it is in.
TEST(NeighbourGrid, EntriesCarryTheirMembersMarks) {
  const std::vector<glm::vec3> crowd = Scatter(300, 41u, 20.0f);
  std::vector<bool> marks(crowd.size());
  for (size_t i = 0; i < marks.size(); ++i) marks[i] = i % 3 == 0;
  eng::NeighbourGrid grid;
  grid.Rebuild(
      crowd.size(), 1.875f, [&](size_t i) { return crowd[i]; },
      [&](size_t i) -> const void* { return &crowd[i]; }, [&](size_t i) { return marks[i]; });
  for (size_t i : {0u, 5u, 299u}) {
    marks[i] = !marks[i];
    grid.SetMark(i, marks[i]);
  }
  size_t seen = 0;
  for (const glm::vec3& at : Scatter(100, 43u, 20.0f))
    grid.ForNear(at, [&](const eng::NeighbourGrid::Entry& e) {
      const auto i = static_cast<size_t>(static_cast<const glm::vec3*>(e.who) - &crowd[0]);
      EXPECT_EQ(e.marked, marks[i]) << "member " << i;
      ++seen;
    });
  EXPECT_GT(seen, 300u);
}

TEST(NeighbourGrid, FarOffPositionsStayInTheGrid) {
  const std::vector<glm::vec3> crowd{{1e30f, 0, -1e30f}, {NAN, 0, 0}, {0, 0, 0}};
  eng::NeighbourGrid grid;
  grid.Rebuild(
      crowd.size(), 1.0f, [&](size_t i) { return crowd[i]; },
      [&](size_t i) -> const void* { return &crowd[i]; });
  int near = 0;
  grid.ForNear(glm::vec3(0.2f, 0, 0.2f), [&](const eng::NeighbourGrid::Entry&) { ++near; });
  EXPECT_GE(near, 1);
  EXPECT_EQ(grid.size(), 3u);
}

TEST(NeighbourGrid, RebuildingAtTheSameSizeAllocatesNothing) {
  const std::vector<glm::vec3> crowd = Scatter(200, 5u);
  eng::NeighbourGrid grid;
  auto rebuild = [&] {
    grid.Rebuild(
        crowd.size(), 1.5f, [&](size_t i) { return crowd[i]; },
        [&](size_t i) -> const void* { return &crowd[i]; });
  };
  rebuild();
  counting_allocator::Start();
  for (int i = 0; i < 10; ++i) rebuild();
  EXPECT_EQ(counting_allocator::Stop(), 0);
}

}  // namespace
