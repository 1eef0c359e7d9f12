// The kinematic character controller against walls, corners, steps, slopes and flat ground,
// one table of scenes; each checks where the capsule ends and that it never overlaps a wall.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"

namespace {

// Both the engine's step and the factor that turns a velocity into one frame's displacement. The
// two uses must agree, or the distances and speeds the tests expect no longer hold.
constexpr float kDt = 1.0f / 60;

// `pos` is the centre and `size` the full extents, so the expected limits subtract half a size: a
// wall 0.2 thick at z = 3 has its near face at 2.9.
eng::GameObject& Box(const glm::vec3& pos, const glm::vec3& size, const glm::vec3& euler = {}) {
  auto& o = eng::GameObject::Create("Box");
  o.transform().localPosition = pos;
  o.transform().SetEulerAngles(euler);
  o.AddComponent<eng::BoxCollider>().size = size;
  return o;
}

void Ground() {
  eng::GameObject::Create("Ground").AddComponent<eng::PlaneCollider>();
}

// One row of the table. `build` is a function because the table is filled before any engine
// exists; the test calls it once its own engine and world are up.
struct Walk {
  std::string name;
  std::function<void()> build;
  glm::vec3 start;
  glm::vec3 velocity;  // m/s, horizontal; gravity is added like the game's movement does
  int frames;
  // Checks the final pivot; `trace` holds the pivot of every frame.
  std::function<void(const glm::vec3& end, const std::vector<glm::vec3>& trace,
                     const std::vector<bool>& grounded)>
      check;
  // The last two fields have defaults so that a row may end after `check`; a row that sets them
  // gives the radius first, then the step offset.
  float radius = 0.5f;
  float stepOffset = 0.3f;
};

class ControllerWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(ControllerWalk, EndsWhereExpected) {
  const Walk& w = GetParam();
  eng::Engine engine;
  engine.AddModule(std::make_unique<eng::PhysicsWorld>());
  w.build();
  auto& player = eng::GameObject::Create("Player");
  player.transform().localPosition = w.start;
  auto& cc = player.AddComponent<eng::CharacterController>();
  cc.radius = w.radius;
  cc.stepOffset = w.stepOffset;
  std::vector<glm::vec3> trace;
  std::vector<bool> grounded;
  float vy = 0.0f;
  for (int i = 0; i < w.frames; ++i) {
    // The frame runs before the move, so `isGrounded` below still tells how the previous move
    // ended, while the value recorded afterwards belongs to this one.
    engine.Frame(kDt);
    // On the ground a constant 2 m/s presses the capsule down, about 0.033 m a frame. On the 20
    // degree descent 3 m/s forward drops only about 0.018 m a frame, so the push keeps contact. In
    // the air the speed grows by 0.25 m/s each frame.
    vy = cc.isGrounded() ? -2.0f : vy - 15.0f * kDt;
    cc.Move((w.velocity + glm::vec3(0, vy, 0)) * kDt);
    trace.push_back(player.transform().position());
    grounded.push_back(cc.isGrounded());
  }
  w.check(player.transform().position(), trace, grounded);
}

// Largest change of the pivot over the last `n` frames.
float Wander(const std::vector<glm::vec3>& trace, size_t n) {
  float m = 0.0f;
  // Distances are taken from the last pivot, not between every pair. `n` must not exceed the
  // trace's length, or the unsigned subtraction wraps round and the loop checks nothing.
  for (size_t i = trace.size() - n; i < trace.size(); ++i)
    m = std::max(m, glm::length(trace[i] - trace.back()));
  return m;
}

const Walk kWalks[] = {
    {"WallHeadOn",
     [] {
       Ground(), Box({0, 1, 3}, {4, 2, 0.2f});
     },
     {0, 0.1f, 0},
     {0, 0, 4},
     90,
     [](const glm::vec3& end, const auto& trace, const auto&) {
       // The wall's centre less half its thickness less the radius gives 2.4. Testing every frame
       // also catches a capsule that enters the wall and is pushed back out before the end.
       for (const auto& p : trace) EXPECT_LE(p.z, 3 - 0.1f - 0.5f + 1e-3f);
       EXPECT_GT(end.z, 3 - 0.1f - 0.5f - 0.1f);  // reached the wall
       EXPECT_NEAR(end.x, 0, 1e-3f);
     }},
    {"WallAt45Slides",
     [] {
       Ground(), Box({0, 1, 3}, {20, 2, 0.2f}, {0, 45, 0});
     },
     {0, 0.1f, 0},
     {0, 0, 4},
     90,
     [](const glm::vec3& end, const auto& trace, const auto&) {
       // The wall's face plane: through (0, 0, 3) with normal (-1, 0, -1)/sqrt2 towards us.
       const glm::vec3 n = glm::normalize(glm::vec3(-1, 0, -1));
       // Using the pivot's own y in the plane's point leaves a purely horizontal distance, which
       // must stay at least half the wall's thickness plus the radius.
       for (const auto& p : trace)
         EXPECT_GE(glm::dot(p - glm::vec3(0, p.y, 3), n), 0.1f + 0.5f - 2e-3f);
       // Taking the part into the wall out of (0, 0, 4) leaves (-2, 0, 2), so after contact the
       // capsule should drift about 2 m/s towards negative x.
       EXPECT_LT(end.x, -1.0f);  // slid along instead of stopping
     }},
    {"CornerStops",
     [] {
       // Both inner faces lie at 2, so a capsule of radius 0.5 may reach 1.5 on either axis.
       Ground(), Box({2.1f, 1, 0}, {0.2f, 2, 10}), Box({0, 1, 2.1f}, {10, 2, 0.2f});
     },
     {0, 0.1f, 0},
     {3, 0, 3},
     120,
     [](const glm::vec3& end, const auto& trace, const auto&) {
       for (const auto& p : trace) {
         EXPECT_LE(p.x, 2 - 0.5f + 1e-3f);
         EXPECT_LE(p.z, 2 - 0.5f + 1e-3f);
       }
       EXPECT_GT(end.x, 1.3f);
       EXPECT_GT(end.z, 1.3f);
       EXPECT_LT(Wander(trace, 30), 1e-3f);  // no jitter once stopped
     }},
    {"LowStepClimbs",
     [] {
       // The top is at 0.2, under the 0.3 offset, and the near face at z = 2.
       Ground(), Box({0, 0.1f, 5}, {4, 0.2f, 6});
     },
     {0, 0.1f, 0},
     {0, 0, 3},
     90,
     [](const glm::vec3& end, const auto&, const auto& grounded) {
       EXPECT_GT(end.z, 3.0f);
       EXPECT_NEAR(end.y, 0.2f, 0.1f);
       EXPECT_TRUE(grounded.back());
     }},
    {"HighStepBlocks",
     [] {
       // The top is at 0.5, above the offset, so the step must act as a wall and hold the pivot at
       // z = 1.5.
       Ground(), Box({0, 0.25f, 5}, {4, 0.5f, 6});
     },
     {0, 0.1f, 0},
     {0, 0, 3},
     90,
     [](const glm::vec3& end, const auto&, const auto&) {
       EXPECT_LE(end.z, 2 - 0.5f + 1e-3f);
       EXPECT_LT(end.y, 0.15f);
     }},
    {"WideCapsuleClimbsStepBelowItsOffset",
     [] {
       Ground(), Box({0, 0.125f, 5}, {4, 0.25f, 6});
     },
     {0, 0.1f, 0},
     {0, 0, 3},
     90,
     [](const glm::vec3& end, const auto& trace, const auto& grounded) {
       EXPECT_GT(end.z, 3.0f);
       EXPECT_NEAR(end.y, 0.25f, 0.1f);
       EXPECT_TRUE(grounded.back());
       // Once on top it walks on without bobbing.
       EXPECT_LT(std::abs(trace[trace.size() - 10].y - end.y), 1e-3f);
     },
     0.6f,
     0.35f},
    {"WideCapsuleBlockedByStepAboveItsOffset",
     [] {
       // The top at 0.45 is above the 0.35 offset but below the centre of the capsule's rounded
       // bottom, 0.6 above the pivot. The curve therefore meets the step's edge, not its face, and
       // could ride up over it.
       Ground(), Box({0, 0.225f, 5}, {4, 0.45f, 6});
     },
     {0, 0.1f, 0},
     {0, 0, 3},
     90,
     [](const glm::vec3& end, const auto& trace, const auto&) {
       for (const auto& p : trace) {
         // The rounded bottom may reach past the step's face but never into its edge. Bullet
         // rounds box edges by its 0.04 m margin, so the true edge lies up to 0.04 (sqrt2 - 1)
         // inside the sharp one measured here.
         const float dz = std::max(2.0f - p.z, 0.0f);
         // With `dz` this is the offset from the bottom sphere's centre to the step's edge, zero
         // once the centre is past it on that axis. At y = 0 it is 0.15, and the distance must
         // stay at least about 0.582.
         const float dy = std::max(p.y + 0.6f - 0.45f, 0.0f);
         EXPECT_GE(std::hypot(dz, dy), 0.6f - 0.04f * (std::sqrt(2.0f) - 1.0f) - 1e-3f);
       }
       EXPECT_LT(end.z, 2.0f);
       EXPECT_LT(end.y, 0.15f);
     },
     0.6f,
     0.35f},
    {"StepJustBelowOffsetClimbs",
     [] {
       Ground(), Box({0, 0.14f, 5}, {4, 0.28f, 6});
     },
     {0, 0.1f, 0},
     {0, 0, 3},
     90,
     [](const glm::vec3& end, const auto&, const auto& grounded) {
       EXPECT_GT(end.z, 3.0f);
       EXPECT_NEAR(end.y, 0.28f, 0.1f);
       EXPECT_TRUE(grounded.back());
     },
     0.5f,
     0.3f},
    {"SteepSlopeRefused",
     [] {
       // Tilted 60 degrees, the box's raised end stands over 3 m high, so a capsule that climbed
       // would soon break the 0.6 limit.
       Ground(), Box({0, 0, 4}, {4, 0.2f, 8}, {-60, 0, 0});
     },
     {0, 0.1f, 0},
     {0, 0, 3},
     120,
     [](const glm::vec3& end, const auto& trace, const auto&) {
       for (const auto& p : trace) EXPECT_LT(p.y, 0.6f);
       EXPECT_LT(end.y, 0.5f);
     }},
    {"DownhillStaysGrounded",
     [] {
       // There is no ground plane here: the walk must end below y = -1.5, and a plane at zero
       // would hold the capsule up.
       Box({0, -1.4f, 0}, {4, 0.2f, 40}, {20, 0, 0});
     },
     {0, 0.0f, -6},
     {0, 0, 3},
     150,
     [](const glm::vec3& end, const auto&, const auto& grounded) {
       // The first ten frames are left out, as the capsule may still be settling onto the slope.
       for (size_t i = 10; i < grounded.size(); ++i) EXPECT_TRUE(grounded[i]) << "frame " << i;
       EXPECT_GT(end.z, 0.5f);
       EXPECT_LT(end.y, -1.5f);  // followed the slope down: about 2.7 m over 7.5 m
     }},
    {"StandingStillDoesNotDrift",
     [] { Ground(); },
     {0, 0.05f, 0},
     {0, 0, 0},
     600,
     [](const glm::vec3& end, const auto& trace, const auto& grounded) {
       EXPECT_TRUE(grounded.back());
       EXPECT_LT(Wander(trace, 590), 1e-4f);
       EXPECT_NEAR(end.x, 0, 1e-5f);
       EXPECT_NEAR(end.z, 0, 1e-5f);
       EXPECT_GE(end.y, 0.0f);
     }},
};

INSTANTIATE_TEST_SUITE_P(Scenes, ControllerWalk, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return info.param.name; });

TEST(ControllerMove, ThinWallIsNotTunnelledAtSpeed) {
  eng::Engine engine;
  Ground();
  Box({0, 1, 3}, {4, 2, 0.05f});
  auto& player = eng::GameObject::Create("Player");
  auto& cc = player.AddComponent<eng::CharacterController>();
  for (int i = 0; i < 10; ++i) {
    engine.Frame(kDt);
    // One move covers 1.5 m against a wall 0.05 m thick, so testing only the end positions could
    // step right over it; the path between them has to be swept.
    cc.Move({0, -0.03f, 1.5f});  // 90 m/s
  }
  EXPECT_LT(player.transform().position().z, 3.0f - 0.5f);
  // The flags come from the last move, so the capsule must still be pressing against the wall
  // then.
  EXPECT_TRUE(HasFlag(cc.collisionFlags(), eng::CollisionFlags::Sides));
}

TEST(ControllerMove, VelocityIsDisplacementOverDeltaTime) {
  eng::Engine engine;
  Ground();
  auto& player = eng::GameObject::Create("Player");
  player.transform().localPosition = {0, 0.08f, 0};
  auto& cc = player.AddComponent<eng::CharacterController>();
  engine.Frame(kDt);
  cc.Move({0.05f, -0.01f, 0});
  // 0.05 m in a sixtieth of a second is 3 m/s.
  EXPECT_NEAR(cc.velocity().x, 0.05f / kDt, 1e-2f);
  // With time stopped there is no delta to divide by, and the velocity must read exactly zero, not
  // infinity or NaN.
  eng::Time::SetTimeScale(0);
  engine.Frame(kDt);
  cc.Move({0.05f, 0, 0});
  EXPECT_EQ(cc.velocity(), glm::vec3(0.0f));
  // The scale is static and outlives this engine, so it is put back for the tests that run after
  // this one in the same process.
  eng::Time::SetTimeScale(1);
}

TEST(ControllerMove, OtherControllersBlockUnlessTheyDetectNoCollisions) {
  eng::Engine engine;
  Ground();
  auto& other = eng::GameObject::Create("Other");
  other.transform().localPosition = {0, 0.08f, 2};
  auto& otherCc = other.AddComponent<eng::CharacterController>();
  auto& player = eng::GameObject::Create("Player");
  player.transform().localPosition = {0, 0.08f, 0};
  auto& cc = player.AddComponent<eng::CharacterController>();
  for (int i = 0; i < 30; ++i) {
    engine.Frame(kDt);
    cc.Move({0, -0.03f, 0.1f});
  }
  // Thirty moves would cover 3 m, yet the pivots must stay 1 m apart, the sum of two radii of 0.5.
  EXPECT_LE(player.transform().position().z, 2 - 1.0f + 1e-3f);
  // The flag is cleared on the controller that stands in the way, not on the one that moves.
  otherCc.detectCollisions = false;
  for (int i = 0; i < 30; ++i) {
    engine.Frame(kDt);
    cc.Move({0, -0.03f, 0.1f});
  }
  EXPECT_GT(player.transform().position().z, 2.5f);
}

TEST(ControllerMove, RecoversFromSpawningInsideABox) {
  eng::Engine engine;
  Ground();
  // The box spans x from 0.1 to 0.5, so a capsule of radius 0.5 at the origin starts 0.4 deep in
  // it.
  Box({0.3f, 1, 0}, {0.4f, 2, 2});
  auto& player = eng::GameObject::Create("Player");
  player.transform().localPosition = {0, 0.08f, 0};
  auto& cc = player.AddComponent<eng::CharacterController>();
  engine.Frame(kDt);
  // The move asks for no sideways motion, so any change in x comes from pushing the capsule out,
  // and one move must be enough to bring it to about -0.4.
  cc.Move({0, -0.01f, 0});
  EXPECT_LE(player.transform().position().x, 0.1f - 0.5f + 1e-2f);
}

}  // namespace
