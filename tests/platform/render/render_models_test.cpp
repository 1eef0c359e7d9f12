// The render component models without a GPU: procedural meshes, the camera's matrices and
// culling distances, particle playing state on game time, and the geometry of image fills.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/input/Screen.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Meshes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/UiFill.h"
#include "platform/render/UiSprites.h"
#include "platform/window/FramePacer.h"

namespace {

// Checks engine models by numbers alone, mostly through tables of cases looped over within one
// test. Tests that need game objects first build a local Engine, then change components and read
// back their state, either directly or after stepping frames. The fill tests pass one point list
// from the fill functions to FanArea, which turns it into an area to hold against the expected
// share. Screen size, time scale and the installed preference store are reached through static
// calls, so the tests that change the last two put them back before they end.
struct MeshCase {
  const char* name;
  std::function<std::shared_ptr<const eng::Mesh>()> make;
  glm::vec3 halfExtent;  // the bounds every vertex must stay inside
};

// Every shape is convex and centred on its origin, so a face wound outwards has a normal
// pointing away from the origin at its centroid, and the stored normals agree with it.
TEST(RenderMeshes, EveryShapeWindsOutwardsWithUnitNormalsInsideItsBounds) {
  // Sizes are full lengths, so a box of 2 by 4 by 6 may reach 1, 2 and 3 from its centre. A
  // capsule's height includes its caps: radius 0.5 and height 3 may reach 1.5. The short capsule
  // asks for less height than its diameter of 2, and its bounds are then those of a sphere of
  // radius 1.
  const MeshCase cases[] = {
      {"box",
       [] {
         return eng::Meshes::Box({2, 4, 6});
       },
       {1, 2, 3}},
      {"sphere", [] { return eng::Meshes::Sphere(1.5f, 12); }, {1.5f, 1.5f, 1.5f}},
      {"capsule", [] { return eng::Meshes::Capsule(0.5f, 3.0f, 12); }, {0.5f, 1.5f, 0.5f}},
      {"short capsule", [] { return eng::Meshes::Capsule(1.0f, 1.0f, 8); }, {1, 1, 1}},
      {"cylinder", [] { return eng::Meshes::Cylinder(1.0f, 2.0f, 16); }, {1, 1, 1}},
      {"cone", [] { return eng::Meshes::Cone(1.0f, 2.0f, 5); }, {1, 1, 1}},
      {"few segments", [] { return eng::Meshes::Sphere(1.0f, 1); }, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto mesh = c.make();
    // A closed solid needs at least four triangles. This also keeps an empty mesh from passing,
    // since the loops below would then check nothing.
    ASSERT_GT(mesh->triangleCount(), 3u);
    for (const auto& p : mesh->positions())
      ASSERT_TRUE(glm::all(glm::lessThanEqual(glm::abs(p), c.halfExtent + 1e-4f))) << p.y;
    for (const auto& n : mesh->normals()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    const auto& ix = mesh->indices();
    for (size_t t = 0; t < ix.size(); t += 3) {
      const glm::vec3 a = mesh->positions()[ix[t]], b = mesh->positions()[ix[t + 1]],
                      d = mesh->positions()[ix[t + 2]];
      // The length of this cross product is twice the triangle's area, and its direction follows
      // the winding, so one vector serves the area, winding and normal checks.
      const glm::vec3 face = glm::cross(b - a, d - a);
      ASSERT_GT(glm::length(face), 1e-7f) << "no zero-area triangles, at " << t;
      const glm::vec3 centroid = (a + b + d) / 3.0f;
      ASSERT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << t << " winds inwards";
      // The sum is left unnormalised because only the sign of the dot product matters.
      const glm::vec3 stored =
          mesh->normals()[ix[t]] + mesh->normals()[ix[t + 1]] + mesh->normals()[ix[t + 2]];
      ASSERT_GT(glm::dot(face, stored), 0.0f) << "normals disagree with winding at " << t;
    }
  }
}

TEST(RenderMeshes, SameParametersShareOneMeshAndPlanesAndTerrainFaceUp) {
  // This compares pointers, not vertices: equal parameters must yield the very same mesh object.
  EXPECT_EQ(eng::Meshes::Box({1, 2, 3}), eng::Meshes::Box({1, 2, 3}));
  EXPECT_NE(eng::Meshes::Box({1, 2, 3}), eng::Meshes::Box({1, 2, 4}));
  EXPECT_NE(eng::Meshes::Sphere(1, 8), eng::Meshes::Sphere(1, 16));
  EXPECT_NE(eng::Meshes::Sphere(1)->id(), eng::Meshes::Cylinder(1, 1)->id());

  const auto plane = eng::Meshes::Plane({4, 2});
  const auto terrain =
      eng::Meshes::Terrain(4, 3, 2.0f, [](float x, float z) { return 0.5f * x + 0.0f * z; });
  // The grid is the same as above and only the heights differ, so sharing terrain by its
  // dimensions alone would fail here.
  EXPECT_NE(terrain, eng::Meshes::Terrain(4, 3, 2.0f, [](float, float) { return 0.0f; }));
  // Four by three cells have 5 x 4 corners, and each cell is two triangles, 24 in all. With cells
  // 2 units wide the terrain spans 8 units in x, which puts its first vertex at -4.
  EXPECT_EQ(terrain->positions().size(), 5u * 4u);
  EXPECT_EQ(terrain->triangleCount(), 4u * 3u * 2u);
  for (const auto& m : {plane, terrain}) {
    const auto& ix = m->indices();
    for (size_t t = 0; t < ix.size(); t += 3) {
      const glm::vec3 a = m->positions()[ix[t]], b = m->positions()[ix[t + 1]],
                      c = m->positions()[ix[t + 2]];
      EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "faces up";
    }
  }
  // The height function shapes the surface and tilts the normals against its slope.
  for (size_t i = 0; i < terrain->positions().size(); ++i) {
    const glm::vec3 p = terrain->positions()[i];
    EXPECT_NEAR(p.y, 0.5f * p.x, 1e-5f);
    // A slope of 0.5 along x gives the normal (-0.5, 1, 0) divided by its length sqrt(1.25), so x
    // is about -0.447. Border vertices are held to it too.
    EXPECT_NEAR(terrain->normals()[i].x, -0.5f / std::sqrt(1.25f), 1e-4f);
  }
  EXPECT_NEAR(terrain->positions().front().x, -4.0f, 1e-5f) << "centred on the origin";
}

TEST(RenderCamera, MatricesAndScreenPointsFollowTheTransform) {
  eng::Engine engine;
  eng::Screen::SetSize(1280, 720);
  auto& o = eng::GameObject::Create("Cam");
  o.transform().localPosition = {1, 2, 3};
  auto& cam = o.AddComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::main(), nullptr) << "untagged cameras are not main";
  o.SetTag("MainCamera");
  EXPECT_EQ(eng::Camera::main(), &cam);

  // The point lies 10 units along +Z from the camera, so it lands at the middle of 1280 x 720. The
  // returned z is the distance ahead in world units, not a depth-buffer value.
  const glm::vec3 ahead = eng::Camera::main()->WorldToScreenPoint({1, 2, 13});
  EXPECT_NEAR(ahead.x, 640.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, 360.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  const glm::vec3 rightUp = cam.WorldToScreenPoint({2, 3, 13});
  EXPECT_GT(rightUp.x, 640.0f) << "+X is to the right";
  EXPECT_GT(rightUp.y, 360.0f) << "+Y is up, from the bottom-left origin";
  EXPECT_LT(cam.WorldToScreenPoint({1, 2, -7}).z, 0.0f) << "behind the camera";

  // Turned to look along +X, a point ahead on X is centred.
  o.transform().SetEulerAngles({0, 90, 0});
  const glm::vec3 turned = cam.WorldToScreenPoint({11, 2, 3});
  EXPECT_NEAR(turned.x, 640.0f, 1e-2f);
  EXPECT_NEAR(turned.z, 10.0f, 1e-4f);
  const glm::vec4 view = cam.ViewMatrix() * glm::vec4(11, 2, 3, 1);
  EXPECT_NEAR(view.z, -10.0f, 1e-4f) << "GL view space looks down -Z";

  // This point is already in view space, where ahead is negative z, so only the projection is
  // tested. Depth after the division by w runs up to 1, as GL expects.
  const glm::vec4 clip = cam.ProjectionMatrix(16.0f / 9.0f) * glm::vec4(0, 0, -cam.farClipPlane, 1);
  EXPECT_NEAR(clip.z / clip.w, 1.0f, 1e-3f) << "the far plane maps to depth 1";

  o.SetActive(false);
  EXPECT_EQ(eng::Camera::main(), nullptr) << "an inactive camera is not main";
}

TEST(RenderCamera, CullDistanceZeroOrOutOfRangeMeansTheFarPlane) {
  eng::Engine engine;
  auto& cam = eng::GameObject::Create("Cam").AddComponent<eng::Camera>();
  cam.farClipPlane = 500.0f;
  cam.layerCullDistances[3] = 50.0f;
  cam.layerCullDistances[4] = 900.0f;
  cam.layerCullDistances[5] = -1.0f;
  // Layers 0 and 31 keep their defaults. The 900 of layer 4 is held to the far plane's 500, and
  // the -1 of layer 5 counts as unset. Layers -1 and 32 lie just outside the valid indices and
  // must still give an answer.
  struct Case {
    int layer;
    float expected;
  } cases[] = {{0, 500}, {3, 50}, {4, 500}, {5, 500}, {31, 500}, {-1, 500}, {32, 500}};
  for (const auto& c : cases) EXPECT_EQ(cam.CullDistance(c.layer), c.expected) << c.layer;
}

TEST(RenderParticles, PlayingStateRunsOnGameTime) {
  eng::Engine engine;
  // Rounding matters here: 1.4f * 60 can come out a hair under 84, and plain truncation would then
  // lose a frame.
  auto run = [&](float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i)
      engine.Frame(1.0f / 60);
  };
  // The object stays inactive while the fields are set, so activation at the end sees the finished
  // settings, playOnAwake among them.
  auto make = [](bool loop, bool awake) -> eng::ParticleSystem& {
    auto& o = eng::GameObject::Create("Sparks");
    o.SetActive(false);
    auto& ps = o.AddComponent<eng::ParticleSystem>();
    ps.loop = loop;
    ps.playOnAwake = awake;
    ps.duration = 1.0f;
    ps.lifetime = 0.5f;
    o.SetActive(true);
    return ps;
  };
  auto& once = make(false, true);
  auto& looping = make(true, true);
  auto& manual = make(false, false);
  EXPECT_TRUE(once.isPlaying());
  EXPECT_FALSE(manual.isPlaying());
  // Duration 1 plus lifetime 0.5 ends the burst at 1.5 s. The checks fall on either side of that,
  // at 1.4 s and 1.6 s.
  run(1.4f);
  EXPECT_TRUE(once.isPlaying()) << "particles of the last burst still live";
  run(0.2f);
  EXPECT_FALSE(once.isPlaying()) << "stopped after duration + lifetime";
  EXPECT_TRUE(looping.isPlaying());

  manual.Play();
  run(0.5f);
  manual.Play();  // already playing: keeps its clock
  // The clock now stands at 0.5 + 1.1 = 1.6 s, past the end at 1.5 s. Had the second Play
  // restarted it, it would read 1.1 s and still be playing.
  run(1.1f);
  EXPECT_FALSE(manual.isPlaying());

  looping.Stop();
  EXPECT_FALSE(looping.isPlaying());
  once.Play();
  once.gameObject().SetActive(false);
  EXPECT_FALSE(once.isPlaying()) << "deactivating stops it";
  once.gameObject().SetActive(true);
  EXPECT_TRUE(once.isPlaying()) << "playOnAwake starts it again";

  // A frozen game freezes the clock too.
  eng::Time::SetTimeScale(0.0f);
  // Five seconds is well past the 1.5 s run, so a clock that ignored the time scale would have
  // stopped by now.
  run(5.0f);
  EXPECT_TRUE(once.isPlaying());
  eng::Time::SetTimeScale(1.0f);
  EXPECT_TRUE(looping.particles().empty()) << "headless frames simulate no particles";
}

TEST(RenderParticles, SimulationEmitsAtItsRateAndRetiresParticles) {
  eng::Engine engine;
  auto& ps = eng::GameObject::Create("Smoke").AddComponent<eng::ParticleSystem>();
  ps.emissionRate = 50.0f;
  ps.lifetime = 0.5f;
  ps.startSpeed = 2.0f;
  for (int i = 0; i < 24; ++i) ps.Simulate(1.0f / 60);  // 0.4 s
  // 50 per second for 0.4 s makes 20, and none has yet reached its lifetime of 0.5 s. The
  // allowance of one covers a particle due right at the boundary.
  EXPECT_NEAR(static_cast<float>(ps.particles().size()), 20.0f, 1.0f);
  for (const auto& p : ps.particles()) {
    EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-3f);
    EXPECT_GT(p.velocity.z, 0.0f) << "emitted along the forward cone";
  }
  for (int i = 0; i < 60; ++i) ps.Simulate(1.0f / 60);
  EXPECT_NEAR(static_cast<float>(ps.particles().size()), 25.0f, 2.0f) << "rate x lifetime";
  ps.maxParticles = 5;
  // Starting from an empty list shows that emission itself stops at the cap, rather than the 25
  // live particles being trimmed to it.
  ps.Clear();
  for (int i = 0; i < 60; ++i) ps.Simulate(1.0f / 60);
  EXPECT_EQ(ps.particles().size(), 5u);
  const auto& p = ps.particles().front();
  // 0.25 out of 0.5 is halfway through life. The test sets no colours, so the expected alpha rests
  // on the component's defaults.
  const glm::vec4 mid = ps.ColorAt({p.position, p.velocity, 0.25f, 0.5f});
  EXPECT_NEAR(mid.a, 0.5f, 1e-4f) << "colour over life blends start to end";
  ps.Stop();
  for (int i = 0; i < 60; ++i) ps.Simulate(1.0f / 60);
  EXPECT_TRUE(ps.particles().empty()) << "stopped: nothing new, the old ones die";
}

// Sums the triangles that join fan[0] to each pair of neighbouring points. The absolute value
// makes winding irrelevant, and overlapping triangles add up instead of cancelling. Fewer than
// three points give zero.
float FanArea(const std::vector<glm::vec2>& fan) {
  float area = 0.0f;
  for (size_t i = 2; i < fan.size(); ++i) {
    const glm::vec2 a = fan[i - 1] - fan[0], b = fan[i] - fan[0];
    area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
  }
  return area;
}

TEST(RenderFill, LinearFillsShrinkFromTheirOrigin) {
  const eng::Rect r{{10, 20}, {110, 70}};
  // Origin 0 keeps the low edge fixed and 1 the high edge: a quarter of the width of 100 from the
  // high side runs from 85 to 110. Amounts above 1 fill the whole rect, and NaN gives zero width
  // at the origin edge instead of spreading into the coordinates.
  struct Case {
    eng::FillMethod method;
    int origin;
    float amount;
    eng::Rect expected;
  } cases[] = {
      {eng::FillMethod::Horizontal, 0, 0.5f, {{10, 20}, {60, 70}}},
      {eng::FillMethod::Horizontal, 1, 0.25f, {{85, 20}, {110, 70}}},
      {eng::FillMethod::Vertical, 0, 0.2f, {{10, 20}, {110, 30}}},
      {eng::FillMethod::Vertical, 1, 0.2f, {{10, 60}, {110, 70}}},
      {eng::FillMethod::Horizontal, 0, 1.5f, r},
      {eng::FillMethod::Horizontal, 0, NAN, {{10, 20}, {10, 70}}},
  };
  for (const auto& c : cases) {
    const eng::Rect got = eng::UiFill::Linear(r, c.method, c.origin, c.amount);
    EXPECT_EQ(got, c.expected) << "origin " << c.origin << " amount " << c.amount;
  }
}

TEST(RenderFill, RadialFillCoversItsShareOfTheTurnClockwiseFromItsOrigin) {
  const eng::Rect square{{0, 0}, {100, 100}};
  const eng::Rect wide{{0, 0}, {300, 100}};
  // One list serves all the calls, so Radial must replace its contents; leftover points would
  // spoil the next area.
  std::vector<glm::vec2> fan;
  // Fills go by angle, so only eighths of a square (edge middles and corners) are exact shares
  // of its area.
  for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.875f, 1.0f}) {
    eng::UiFill::Radial(square, 0, amount, fan);
    EXPECT_NEAR(FanArea(fan), amount * 10000.0f, 1.0f) << amount;
  }
  for (int origin = 0; origin < 4; ++origin) {
    // A line through the centre halves a rectangle at any angle, so 300 x 100 gives 15000 from
    // each origin even though its sides differ.
    eng::UiFill::Radial(wide, origin, 0.5f, fan);
    EXPECT_NEAR(FanArea(fan), 15000.0f, 1.0f) << "half a turn halves any rect";
    eng::UiFill::Radial(wide, origin, 1.0f, fan);
    EXPECT_NEAR(FanArea(fan), 30000.0f, 1.0f);
  }
  // Clockwise from the bottom, an eighth of a square ends at its bottom-left corner.
  eng::UiFill::Radial(square, 0, 0.125f, fan);
  EXPECT_NEAR(glm::distance(fan[1], glm::vec2(50, 0)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(fan.back(), glm::vec2(0, 0)), 0.0f, 1e-3f);
  // From the top, a quarter goes to the right edge's middle.
  eng::UiFill::Radial(square, 2, 0.25f, fan);
  EXPECT_NEAR(glm::distance(fan.back(), glm::vec2(100, 50)), 0.0f, 1e-3f);
  // The list still holds the previous fan, so an amount of zero has to clear it, not just add
  // nothing.
  eng::UiFill::Radial(square, 0, 0.0f, fan);
  EXPECT_TRUE(fan.empty());
}

TEST(RenderFill, ARoundSweepStaysInsideItsButtonAndCoversItsShare) {
  const eng::Rect button{{0, 0}, {100, 100}};
  const float r = 50.0f * eng::UiSprites::kRoundFanInset;
  std::vector<glm::vec2> fan;
  for (float amount : {0.02f, 0.15f, 0.25f, 0.5f, 0.9f, 1.0f}) {
    eng::UiFill::Radial(button, 2, amount, fan);
    // RoundFan reshapes the list in place, so Radial must fill it first.
    eng::UiSprites::RoundFan(button, fan);
    ASSERT_GE(fan.size(), 3u) << amount;
    // Index 0 is the hub. Checking the other points is enough, because a chord between two points
    // of a disc stays within it.
    for (size_t i = 1; i < fan.size(); ++i)
      EXPECT_LE(glm::distance(fan[i], glm::vec2(50, 50)), r + 1e-3f) << amount;
    // Short chords: within a percent of the true sector.
    EXPECT_NEAR(FanArea(fan), amount * glm::pi<float>() * r * r, 0.01f * glm::pi<float>() * r * r)
        << amount;
  }
  eng::UiFill::Radial(button, 2, 0.0f, fan);
  eng::UiSprites::RoundFan(button, fan);
  EXPECT_TRUE(fan.empty());
}

TEST(RenderFramePacer, CapComesFromTheStoreAndFollowsWrites) {
  eng::Engine engine;
  eng::MemoryPrefStore store;
  // The store is handed over by address and is local to this test, so it must be uninstalled
  // before it goes out of scope. The checks here are EXPECT rather than ASSERT, so a failed one
  // does not return early and skip that step.
  eng::PlayerPrefs::Install(&store);
  {
    eng::FramePacer pacer;
    EXPECT_EQ(pacer.cap(), 60) << "default";
    eng::PlayerPrefs::SetInt("FrameCap", 30);
    EXPECT_EQ(pacer.cap(), 30) << "applied at once";
    eng::PlayerPrefs::SetInt("FrameCap", 0);
    EXPECT_EQ(pacer.cap(), 0) << "unlimited";
    eng::LogCapture log;
    eng::PlayerPrefs::SetInt("FrameCap", 45);
    // The cap was 0 just before, so 60 shows that a rejected value falls back to the default, not
    // to the last good one.
    EXPECT_EQ(pacer.cap(), 60);
    EXPECT_TRUE(log.Contains("FrameCap")) << "a bad value warns";
  }
  // No pacer is alive during this write, so the next one can learn of 30 only by reading the store
  // when it is constructed.
  eng::PlayerPrefs::SetInt("FrameCap", 30);
  eng::FramePacer later;
  EXPECT_EQ(later.cap(), 30) << "read at start";
  eng::PlayerPrefs::Install(nullptr);
}

}  // namespace
