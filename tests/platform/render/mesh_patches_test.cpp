// The terrain's patches without a GPU: whatever level each patch is drawn at, the ground stays
// one surface without cracks, overlaps or folds; the finest level is the grid itself; and each
// level's error is what its surface strays from the grid's.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/MeshPatches.h"
#include "platform/render/Meshes.h"

namespace {

using Triangle = std::array<uint32_t, 3>;

// Rotated to start at its least index, so the same triangle compares equal however it starts.
Triangle Canonical(uint32_t a, uint32_t b, uint32_t c) {
  if (b < a && b < c) return {b, c, a};
  if (c < a && c < b) return {c, a, b};
  return {a, b, c};
}

float Hills(float x, float z) {
  return 3.0f * std::sin(x * 0.11f) * std::cos(z * 0.07f) + 0.02f * x * z * 0.1f;
}

// A grid of 32 x 24 cells of 2 m: 4 x 3 patches.
struct Ground {
  static constexpr int kCellsX = 32, kCellsZ = 24;
  static constexpr float kCell = 2.0f;
  std::shared_ptr<const eng::Mesh> mesh = eng::Meshes::Terrain(kCellsX, kCellsZ, kCell, Hills);
  const eng::MeshPatches& patches = *mesh->patches();
};

TEST(MeshPatches, AnyMixOfLevelsDrawsOneSurfaceWithoutCracksOverlapsOrFolds) {
  const Ground g;
  ASSERT_EQ(g.patches.patches().size(), 12u);
  struct Case {
    const char* name;
    std::vector<int> levels;  // 4 x 3, x fastest
  };
  const Case cases[] = {
      {"all finest", std::vector<int>(12, 0)},
      {"all coarsest", std::vector<int>(12, 3)},
      {"checkerboard of the finest and coarsest", {0, 3, 0, 3, 3, 0, 3, 0, 0, 3, 0, 3}},
      {"rising with distance", {0, 1, 2, 3, 0, 1, 2, 3, 1, 2, 3, 3}},
      {"one step apart", {1, 2, 1, 0, 2, 1, 0, 1, 1, 0, 1, 2}},
  };
  const auto& positions = g.mesh->positions();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> indices;
    g.patches.AppendIndices(c.levels, indices);
    ASSERT_EQ(indices.size() % 3, 0u);
    ASSERT_FALSE(indices.empty());
    double area = 0.0;
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t < indices.size(); t += 3) {
      const glm::vec3 a = positions[indices[t]], b = positions[indices[t + 1]],
                      d = positions[indices[t + 2]];
      const float up = glm::cross(b - a, d - a).y;
      ASSERT_GT(up, 0.0f) << "triangle " << t / 3 << " faces down or has no area";
      area += 0.5 * up;
      for (int k = 0; k < 3; ++k) {
        const uint32_t i = indices[t + k], j = indices[t + (k + 1) % 3];
        ++edges[{std::min(i, j), std::max(i, j)}];
      }
    }
    // Facing up everywhere, they cover the grid's ground plan exactly once.
    EXPECT_NEAR(area, Ground::kCellsX * Ground::kCellsZ * Ground::kCell * Ground::kCell, 1e-3);
    // An edge only one triangle has lies on the grid's border; a crack or a T-junction would
    // leave one inside.
    const auto stride = static_cast<uint32_t>(Ground::kCellsX + 1);
    auto onBorder = [&](uint32_t i, uint32_t j) {
      const uint32_t xi = i % stride, zi = i / stride, xj = j % stride, zj = j / stride;
      return (xi == xj && (xi == 0 || xi == Ground::kCellsX)) ||
             (zi == zj && (zi == 0 || zi == Ground::kCellsZ));
    };
    for (const auto& [edge, count] : edges) {
      ASSERT_LE(count, 2) << edge.first << "-" << edge.second;
      if (count == 1) {
        ASSERT_TRUE(onBorder(edge.first, edge.second))
            << "an open edge inside the ground: " << edge.first << "-" << edge.second;
      }
    }
  }
}

// Near the camera the ground drawn is the grid the terrain was built as, the surface the
// collider's height field describes; hidden patches are left out whole.
TEST(MeshPatches, TheFinestLevelIsTheGridItselfAndHiddenPatchesAreLeftOut) {
  const Ground g;
  std::vector<uint32_t> indices;
  g.patches.AppendIndices(std::vector<int>(12, 0), indices);
  std::multiset<Triangle> drawn, grid;
  for (size_t t = 0; t < indices.size(); t += 3)
    drawn.insert(Canonical(indices[t], indices[t + 1], indices[t + 2]));
  const auto& own = g.mesh->indices();
  for (size_t t = 0; t < own.size(); t += 3) grid.insert(Canonical(own[t], own[t + 1], own[t + 2]));
  EXPECT_EQ(drawn, grid);

  std::vector<int> levels(12, 0);
  levels[5] = eng::MeshPatches::kHidden;
  levels[6] = eng::MeshPatches::kHidden;
  indices.clear();
  g.patches.AppendIndices(levels, indices);
  const size_t perPatch = 8 * 8 * 2 * 3;
  EXPECT_EQ(indices.size(), perPatch * 10);
  const auto& hidden = g.patches.patches()[5];
  for (uint32_t i : indices) {
    const int x = static_cast<int>(i % (Ground::kCellsX + 1)),
              z = static_cast<int>(i / (Ground::kCellsX + 1));
    EXPECT_FALSE(x > hidden.x0 && x < hidden.x1 && z > hidden.z0 && z < hidden.z1)
        << "a vertex inside a hidden patch";
  }
}

TEST(MeshPatches, EachLevelsErrorIsHowFarItStraysAtLeastAShareOfItsStep) {
  // A parabola along x: a level of step s (cells of 2 m) strays most midway between its
  // vertices, by the curvature times the half step squared.
  constexpr float kCurve = 0.05f;
  const auto bowl =
      eng::Meshes::Terrain(16, 8, 2.0f, [](float x, float) { return kCurve * x * x; });
  for (const auto& p : bowl->patches()->patches()) {
    EXPECT_EQ(p.error[0], 0.0f);
    for (int level = 1; level < eng::MeshPatches::kLevels; ++level) {
      const float half = static_cast<float>(1 << level);  // half the step, in metres
      EXPECT_NEAR(p.error[static_cast<size_t>(level)], kCurve * half * half, 1e-3f)
          << "level " << level;
    }
  }
  // Flat ground strays nowhere: its coarser levels carry the least error only.
  const auto flat = eng::Meshes::Terrain(8, 8, 2.0f, nullptr);
  const auto& only = flat->patches()->patches().at(0);
  EXPECT_GT(only.error[1], 0.0f);
  EXPECT_NEAR(only.error[3] / only.error[1], 4.0f, 1e-4f);
  // A patch the steps do not divide (10 cells: a patch of 8 and one of 2) cannot take them.
  const auto odd = eng::Meshes::Terrain(10, 8, 2.0f, nullptr);
  const auto& narrow = odd->patches()->patches().at(1);
  EXPECT_EQ(narrow.x1 - narrow.x0, 2);
  EXPECT_TRUE(std::isfinite(narrow.error[1]));
  EXPECT_TRUE(std::isinf(narrow.error[2]));
  EXPECT_TRUE(std::isinf(narrow.error[3]));
}

}  // namespace
