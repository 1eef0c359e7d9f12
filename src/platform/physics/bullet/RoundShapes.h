// Closed-form sweeps and overlap tests for the round shapes a crowd is made of (capsules and
// spheres) and for planes. Bullet answers the same questions by an iterative convex search per
// pair; in a dense crowd those searches were most of a frame, so the shapes that have an exact
// answer take it here and every other pair still goes to Bullet.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <glm/vec3.hpp>

namespace eng {

class RoundShapes {
 public:
  // A sphere or a capsule as the segment its surface lies `radius` around, in world space.
  struct Round {
    glm::vec3 a{0.0f}, b{0.0f};
    float radius = 0.0f;
  };
  struct SweepHit {
    float fraction = 1.0f;   // of the motion, at first contact
    glm::vec3 normal{0.0f};  // on the other shape, towards the moving one
    glm::vec3 point{0.0f};   // where they touch
  };
  enum class Answer { Unknown, Miss, Hit };

  // The object's shape as a round one, when it is a sphere or a capsule with unit scaling.
  static bool AsRound(const btCollisionObject& o, Round& out);
  // Whether two objects' shapes overlap; Unknown when either is not round.
  static Answer Overlap(const btCollisionObject& o0, const btCollisionObject& o1);
  static bool Overlap(const Round& r0, const Round& r1);
  // An upright capsule (centre, half the length of its segment, radius) moved by `delta`
  // against `other`: an upright capsule, a sphere or a plane. A shape it already overlaps
  // stops it at once only when the motion goes further in, as Bullet's sweep does.
  static Answer Sweep(const glm::vec3& centre, float halfLength, float radius,
                      const glm::vec3& delta, const btCollisionObject& other, SweepHit& hit);
  // How deep the same upright capsule sits in `other` (a negative `depth`, metres) and the
  // direction that frees it; Miss when they do not overlap.
  static Answer Penetration(const glm::vec3& centre, float halfLength, float radius,
                            const btCollisionObject& other, float& depth, glm::vec3& normal);
  // The same against an object already known as the round shape `other` (AsRound's answer
  // for it where it stands): the same answers, without reading the object.
  static Answer Sweep(const glm::vec3& centre, float halfLength, float radius,
                      const glm::vec3& delta, const Round& other, SweepHit& hit);
  static Answer Penetration(const glm::vec3& centre, float halfLength, float radius,
                            const Round& other, float& depth, glm::vec3& normal);
};

}  // namespace eng
