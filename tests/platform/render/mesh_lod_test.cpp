// Levels of detail without a GPU: the round shapes' coarser levels and their errors, and the
// level the renderer picks for a mesh by distance and quality.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/MeshLod.h"
#include "platform/render/Meshes.h"

namespace {

using MeshPtr = std::shared_ptr<const eng::Mesh>;

struct LadderCase {
  const char* name;
  MeshPtr mesh;
  std::function<MeshPtr(int)> at;  // the same shape with this many segments
  std::vector<int> segments;       // of its coarser levels, in order
};

// Each coarser level is the factory's own cached mesh of fewer segments, with fewer triangles
// and a larger error than the level before; shapes already coarse have none.
TEST(MeshLod, RoundShapesCarryCoarserLevelsOfTheirOwnShape) {
  const LadderCase cases[] = {
      {"sphere 16",
       eng::Meshes::Sphere(1.0f, 16),
       [](int n) { return eng::Meshes::Sphere(1.0f, n); },
       {12, 8, 6}},
      {"sphere 12",
       eng::Meshes::Sphere(0.5f, 12),
       [](int n) { return eng::Meshes::Sphere(0.5f, n); },
       {8, 6}},
      {"sphere 10",
       eng::Meshes::Sphere(0.5f, 10),
       [](int n) { return eng::Meshes::Sphere(0.5f, n); },
       {6}},
      {"capsule",
       eng::Meshes::Capsule(0.3f, 1.6f, 12),
       [](int n) { return eng::Meshes::Capsule(0.3f, 1.6f, n); },
       {8, 6}},
      {"cylinder",
       eng::Meshes::Cylinder(1.0f, 1.0f, 12),
       [](int n) { return eng::Meshes::Cylinder(1.0f, 1.0f, n); },
       {8, 6}},
      {"cone",
       eng::Meshes::Cone(1.0f, 1.0f, 14),
       [](int n) { return eng::Meshes::Cone(1.0f, 1.0f, n); },
       {8, 6}},
      {"coarse sphere", eng::Meshes::Sphere(1.0f, 6), nullptr, {}},
      {"arrow", eng::Meshes::Cone(0.45f, 0.9f, 4), nullptr, {}},
      {"box", eng::Meshes::Box({1, 1, 1}), nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& lods = c.mesh->lods();
    ASSERT_EQ(lods.size(), c.segments.size());
    size_t triangles = c.mesh->triangleCount();
    float error = 0.0f;
    for (size_t k = 0; k < lods.size(); ++k) {
      EXPECT_EQ(lods[k].mesh, c.at(c.segments[k])) << "level " << k + 1;
      EXPECT_LT(lods[k].mesh->triangleCount(), triangles);
      EXPECT_GT(lods[k].error, error);
      triangles = lods[k].mesh->triangleCount();
      error = lods[k].error;
    }
  }
  // The triangles a sphere of 12 segments and its levels draw: 120, then 48 and 24.
  const auto ball = eng::Meshes::Sphere(1.0f, 12);
  EXPECT_EQ(ball->triangleCount(), 120u);
  EXPECT_EQ(ball->lods()[0].mesh->triangleCount(), 48u);
  EXPECT_EQ(ball->lods()[1].mesh->triangleCount(), 24u);
}

// Trimming the cache frees a shape nobody holds together with its coarser levels.
TEST(MeshLod, TrimmingTheCacheFreesTheLevelsWithTheirShape) {
  std::weak_ptr<const eng::Mesh> coarsest;
  {
    const auto ball = eng::Meshes::Sphere(3.25f, 16);
    coarsest = ball->lods().back().mesh;
  }
  eng::Meshes::TrimCache();
  EXPECT_TRUE(coarsest.expired());
}

// A level's error must cover how deep its flat faces sink inside the sphere it stands for, or
// the renderer would pick it where the difference shows.
TEST(MeshLod, SphereLevelErrorsBoundTheirFacesDepth) {
  const float radius = 2.0f;
  for (const auto& lod : eng::Meshes::Sphere(radius, 16)->lods()) {
    const auto& p = lod.mesh->positions();
    const auto& ix = lod.mesh->indices();
    float deepest = 0.0f;
    for (size_t t = 0; t < ix.size(); t += 3) {
      const glm::vec3 a = p[ix[t]], b = p[ix[t + 1]], c = p[ix[t + 2]];
      const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
      deepest = std::max(deepest, radius - std::abs(glm::dot(n, a)));
    }
    EXPECT_GE(lod.error, deepest * 0.999f) << lod.mesh->triangleCount() << " triangles";
    EXPECT_LT(lod.error, deepest * 1.5f) << "so loose the level is hardly ever used";
  }
}

struct PickCase {
  const char* name;
  float distance;  // metres from the camera
  int quality;
  int level;
};

// A ball of 0.3 m radius (a monster's part) in a view 540 pixels high with a 60 degree field
// of view: whole near the camera, coarser with distance and at lower quality, gone at a pixel.
TEST(MeshLod, LevelFollowsDistanceAndQuality) {
  const auto ball = eng::Meshes::Sphere(1.0f, 12);  // levels: 8 and 6 segments
  const float focal = 270.0f / std::tan(0.5236f);   // half of 60 degrees
  const PickCase cases[] = {
      {"close up", 3.0f, 0, 0},
      {"gameplay distance, high", 10.0f, 2, 0},
      {"gameplay distance, medium", 10.0f, 1, 0},
      {"far, high", 40.0f, 2, 1},
      {"far, low", 40.0f, 0, 2},
      {"very far, medium", 90.0f, 1, 2},
      {"under a pixel", 300.0f, 1, eng::MeshLod::kHidden},
  };
  for (const auto& c : cases)
    EXPECT_EQ(eng::MeshLod::Level(*ball, 0.3f, c.distance, focal, c.quality), c.level) << c.name;
  // Over a sweep of distances the level never gets finer as the ball recedes, and a lower
  // quality is never finer than a higher one.
  auto rank = [](int level) { return level == eng::MeshLod::kHidden ? 99 : level; };
  for (int q = 0; q < 3; ++q) {
    int last = 0;
    for (float d = 0.5f; d < 500.0f; d *= 1.1f) {
      const int level = rank(eng::MeshLod::Level(*ball, 0.3f, d, focal, q));
      EXPECT_GE(level, last) << "quality " << q << " at " << d << " m";
      if (q > 0) {
        EXPECT_GE(rank(eng::MeshLod::Level(*ball, 0.3f, d, focal, q - 1)), level);
      }
      last = level;
    }
  }
  // A mesh without levels is drawn as it is until it is too small to see.
  const auto box = eng::Meshes::Box({1, 1, 1});
  EXPECT_EQ(eng::MeshLod::Level(*box, 1.0f, 60.0f, focal, 0), 0);
  EXPECT_EQ(eng::MeshLod::Level(*box, 1.0f, 5000.0f, focal, 0), eng::MeshLod::kHidden);
  // The camera inside a big mesh's bounds keeps it whole.
  EXPECT_EQ(eng::MeshLod::Level(*ball, 50.0f, 10.0f, focal, 0), 0);
}

// A patch's level: the finest up close, coarser with distance, and the higher the quality the
// nearer the finest reaches; a level whose error is out of reach stops the climb.
TEST(MeshLod, APatchTakesTheCoarsestLevelWithinTheTolerance) {
  const float errors[] = {0.0f, 0.06f, 0.12f, 0.24f};
  const float blocked[] = {0.0f, 0.06f, std::numeric_limits<float>::infinity(), 0.24f};
  constexpr float kFocal = 623.0f, kRadius = 11.0f;
  struct Case {
    const float* errors;
    float distance;
    int quality, level;
  } cases[] = {
      {errors, 12.0f, 1, 0}, {errors, 70.0f, 1, 1}, {errors, 170.0f, 1, 3},
      {errors, 70.0f, 2, 0}, {errors, 70.0f, 0, 2}, {blocked, 400.0f, 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(eng::MeshLod::Coarsest(c.errors, 4, 1.0f, kRadius, c.distance, kFocal, c.quality),
              c.level)
        << "at " << c.distance << " m, quality " << c.quality;
}

}  // namespace
