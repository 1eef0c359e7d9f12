// The closed-form sweeps and overlaps give Bullet's own answers: for capsules, spheres and
// planes placed around a moving upright capsule, the first contact, its normal and the
// overlap verdict match Bullet's convex cast and contact test; a shape already known as a round
// one gives the very same answers as its object.
#include <gtest/gtest.h>

#include <memory>

#include <btBulletCollisionCommon.h>

#include <glm/geometric.hpp>

#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/RoundShapes.h"

namespace {

using eng::RoundShapes;
using eng::bt::ToBt;
using eng::bt::ToGlm;

// kHalf is half the distance between the two cap centres, so the full height is 2 * (0.5 + 0.5) =
// 2 m.
constexpr float kRadius = 0.5f, kHalf = 0.5f;  // the mover: a 2 m capsule

// Takes ownership of the raw shape it is given. Bullet's object keeps only a plain pointer to it,
// so shape is declared first and outlives object on destruction.
struct Other {
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;
  Other(btCollisionShape* s, const glm::vec3& at) : shape(s) {
    object.setCollisionShape(shape.get());
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
  }
};

// The normal means something only when hit is true; a miss leaves the fraction at 1.
struct BulletHit {
  bool hit = false;
  float fraction = 1.0f;
  glm::vec3 normal{0.0f};
};

// Bullet's answer, filtered as the character controller filters it: contacts the motion does
// not press into are not hits.
BulletHit BulletSweep(const glm::vec3& from, const glm::vec3& delta, Other& other) {
  btCapsuleShape mover(kRadius, 2 * kHalf);
  struct Cb final : btCollisionWorld::ClosestConvexResultCallback {
    using ClosestConvexResultCallback::ClosestConvexResultCallback;
    // Unit direction of the motion. The inherited constructors don't set it, so it must be filled
    // in before the query runs.
    btVector3 dir;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool world) override {
      // Returning before the base call leaves m_closestHitFraction at 1, so hasHit() stays false
      // for contacts that the motion slides along or leaves. The object is never rotated, so its
      // local normal can be compared with a world direction.
      if (r.m_hitNormalLocal.dot(dir) > -1e-4f) return 1.0f;
      return ClosestConvexResultCallback::addSingleResult(r, world);
    }
  } cb(ToBt(from), ToBt(from + delta));
  // Needs a non-zero delta, as a zero vector can't be normalized.
  cb.dir = ToBt(glm::normalize(delta));
  const btTransform a(btQuaternion::getIdentity(), ToBt(from));
  const btTransform b(btQuaternion::getIdentity(), ToBt(from + delta));
  // Casts against this one object directly, so no collision world has to be built.
  btCollisionWorld::objectQuerySingle(&mover, a, b, &other.object, other.shape.get(),
                                      other.object.getWorldTransform(), cb, 0.0f);
  BulletHit h;
  h.hit = cb.hasHit();
  h.fraction = cb.m_closestHitFraction;
  h.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
  return h;
}

// For the plane, other shifts the surface itself; for the round shapes it is their centre.
struct Case {
  const char* what;
  int shape;  // 0 capsule (r 0.5, 2 m), 1 sphere (r 0.8), 2 ground plane at y 0
  glm::vec3 other;
  glm::vec3 from, delta;
};

// The caller must own the result, which Other does. Any kind but 0 and 1 yields the plane.
btCollisionShape* MakeShape(int kind) {
  if (kind == 0) return new btCapsuleShape(0.5f, 1.0f);
  if (kind == 1) return new btSphereShape(0.8f);
  return new btStaticPlaneShape(btVector3(0, 1, 0), 0.0f);
}

TEST(RoundShapes, SweepsMatchBullet) {
  // Head on, the centres start 3 m apart and touch at 0.5 + 0.5 = 1 m, so contact comes after 2 of
  // 4 m, at fraction 0.5. Glancing by 0.8 m, they touch sqrt(1 - 0.64) = 0.6 m short of the
  // other's x, at 2.4 / 4 = 0.6. A 1.2 m offset exceeds the 1 m reach and misses.
  const Case cases[] = {
      {"capsule, head on", 0, {3, 1, 0}, {0, 1, 0}, {4, 0, 0}},
      {"capsule, glancing", 0, {3, 1, 0.8f}, {0, 1, 0}, {4, 0, 0}},
      {"capsule, passing by", 0, {3, 1, 1.2f}, {0, 1, 0}, {4, 0, 0}},
      {"capsule, too short a move", 0, {3, 1, 0}, {0, 1, 0}, {1.5f, 0, 0}},
      {"capsule, moving away", 0, {3, 1, 0}, {0, 1, 0}, {-2, 0, 0}},
      {"capsule, from above onto its cap", 0, {0.3f, 1, 0}, {0, 4, 0}, {0, -3, 0}},
      {"capsule, diagonal", 0, {2, 0.5f, 1}, {0, 2, 0}, {3, -1.5f, 1.5f}},
      {"capsule, already inside, pressing in", 0, {0.8f, 1, 0}, {0, 1, 0}, {0.3f, 0, 0}},
      {"capsule, already inside, leaving", 0, {0.8f, 1, 0}, {0, 1, 0}, {-0.3f, 0, 0}},
      {"sphere, head on", 1, {2, 1.5f, 0.3f}, {0, 1, 0}, {3, 0, 0}},
      {"sphere, under the cap", 1, {0, 3.5f, 0}, {0, 1, 0}, {0, 2, 0}},
      {"plane, falling", 2, {0, 0, 0}, {0, 1.2f, 0}, {0, -0.5f, 0}},
      {"plane, falling short", 2, {0, 0, 0}, {0, 1.5f, 0}, {0, -0.3f, 0}},
      {"plane, sliding along", 2, {0, 0, 0}, {0, 1.01f, 0}, {2, 0, 0}},
      {"plane, rising", 2, {0, 0, 0}, {0, 1.2f, 0}, {0, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Other other(MakeShape(c.shape), c.other);
    const BulletHit want = BulletSweep(c.from, c.delta, other);
    RoundShapes::SweepHit got;
    const auto answer = RoundShapes::Sweep(c.from, kHalf, kRadius, c.delta, other.object, got);
    ASSERT_NE(answer, RoundShapes::Answer::Unknown);
    // A round shape already known gives the same sweep and depth, bit for bit.
    RoundShapes::Round known;
    if (RoundShapes::AsRound(other.object, known)) {
      RoundShapes::SweepHit same;
      EXPECT_EQ(RoundShapes::Sweep(c.from, kHalf, kRadius, c.delta, known, same), answer);
      // Fraction, normal and point are compared only on a hit.
      if (answer == RoundShapes::Answer::Hit) {
        EXPECT_TRUE(same.fraction == got.fraction && same.normal == got.normal &&
                    same.point == got.point);
      }
      // Both pairs start from the same zeros, so the exact comparison below also holds if a call
      // writes nothing.
      float depth = 0.0f, sameDepth = 0.0f;
      glm::vec3 normal(0.0f), sameNormal(0.0f);
      const auto inside =
          RoundShapes::Penetration(c.from, kHalf, kRadius, other.object, depth, normal);
      EXPECT_EQ(RoundShapes::Penetration(c.from, kHalf, kRadius, known, sameDepth, sameNormal),
                inside);
      EXPECT_TRUE(depth == sameDepth && normal == sameNormal);
    }
    // Stops here on a disagreement, so the tolerances below only judge sweeps that both sides call
    // hits.
    ASSERT_EQ(answer == RoundShapes::Answer::Hit, want.hit);
    if (!want.hit) continue;
    // Bullet's convex cast is iterative, so the match is approximate: 1% of the move, and normals
    // within about 8 degrees.
    EXPECT_NEAR(got.fraction, want.fraction, 0.01f);
    EXPECT_GT(glm::dot(got.normal, want.normal), 0.99f);
  }
}

TEST(RoundShapes, OverlapsMatchBullet) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  // Bullet may report points that are still slightly apart, with a positive distance; only zero or
  // less counts as touching, and one such point is enough.
  struct Touch final : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      touching = touching || cp.getDistance() <= 0.0f;
      return 0;
    }
  };
  // The capsules at x 0.99 and 1.01 straddle the 1 m reach of the upright capsule, so one touches
  // it and the other doesn't; both lie within the sphere's 1.5 + 0.5 = 2 m.
  const struct {
    glm::vec3 at;
    int shape;
  } others[] = {{{1.9f, 1, 0}, 1},  {{1.2f, 1.2f, 0}, 1}, {{0.9f, 2.5f, 0}, 0},
                {{0.99f, 1, 0}, 0}, {{1.01f, 1, 0}, 0},   {{0.3f, 3.1f, 0.2f}, 0}};
  Other sphere(new btSphereShape(1.5f), {0, 1, 0});
  Other capsule(new btCapsuleShape(0.5f, 1.0f), {0, 1, 0});
  for (Other* self : {&sphere, &capsule})
    for (const auto& o : others) {
      Other other(MakeShape(o.shape), o.at);
      Touch t;
      world.contactPairTest(&self->object, &other.object, t);
      const auto answer = RoundShapes::Overlap(self->object, other.object);
      ASSERT_NE(answer, RoundShapes::Answer::Unknown);
      EXPECT_EQ(answer == RoundShapes::Answer::Hit, t.touching)
          << "other at " << o.at.x << ", " << o.at.y << ", " << o.at.z;
    }
  // This box does overlap the sphere, so Unknown here depends on the kind of shape, not on
  // distance.
  Other box(new btBoxShape(btVector3(1, 1, 1)), {0, 0, 0});
  EXPECT_EQ(RoundShapes::Overlap(sphere.object, box.object), RoundShapes::Answer::Unknown)
      << "a box is left to Bullet";
}

}  // namespace
