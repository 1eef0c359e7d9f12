/*
 * Answers overlap, sweep and penetration questions between spheres, capsules and planes by direct
 * formulas. Bullet objects are first reduced to a Round, a segment with a radius, or to a
 * world-space plane. Overlap accepts capsules at any tilt; Sweep and Penetration take an upright
 * capsule as the mover and, besides planes, only upright rounds as the other side. They shrink the
 * mover to a point and grow the other shape to match. Unknown means the pair is not handled here,
 * which a caller must not read as Miss.
 */
#include "platform/physics/bullet/RoundShapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>

#include <glm/geometric.hpp>

#include "platform/physics/bullet/Convert.h"

namespace eng {

using bt::ToGlm;

namespace {

// About 0.8 degrees of lean; a capsule tilted further gets Unknown from Sweep and Penetration.
constexpr float kUpright = 0.9999f;  // cosine: a capsule axis this close to vertical is upright

// Scaled shapes are turned away, so the sizes read from a shape can be used as they are.
bool UnitScale(const btCollisionShape& s) {
  const btVector3& k = s.getLocalScaling();
  return std::fabs(k.x() - 1.0f) < 1e-6f && std::fabs(k.y() - 1.0f) < 1e-6f &&
         std::fabs(k.z() - 1.0f) < 1e-6f;
}

// Squared distance between segments p0-p1 and q0-q1 (the usual clamped closest-points form).
float SegmentDistance2(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& q0,
                       const glm::vec3& q1) {
  // s and t are the positions of the closest points along p and q, each from 0 to 1. A segment of
  // no length, such as a sphere's, keeps its parameter at 0, which avoids dividing by its zero
  // length.
  const glm::vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  constexpr float kTiny = 1e-12f;
  if (a <= kTiny && e <= kTiny) {
    // Both points.
  } else if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments make denom zero, and then any s will do to start from; the clamping of t
      // below corrects it. For p from x = 0 to 2 and q from x = 5 to 7, s = 0 gives t = -2.5, so t
      // becomes 0 and s becomes 1, the two facing ends.
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // Once t is pinned to an end of q, the earlier s no longer fits, so s is solved again for
      // that end.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const glm::vec3 gap = (p0 + d1 * s) - (q0 + d2 * t);
  return glm::dot(gap, gap);
}

// The first t in [0, 1] at which p + t d is within r of the origin, past an outside start.
bool EnterSphere(const glm::vec3& p, const glm::vec3& d, float r, float& t) {
  const float a = glm::dot(d, d), b = glm::dot(p, d), c = glm::dot(p, p) - r * r;
  // With b at zero or above the point is not approaching the centre, so it cannot enter. The test
  // on a keeps a near-zero motion out of the division below.
  if (a < 1e-12f || b >= 0.0f) return false;
  const float disc = b * b - a * c;
  if (disc < 0.0f) return false;
  // The smaller root is the way in. From x = -3 moving 4 along x towards r = 1: a = 16, b = -12, c
  // = 8, disc = 16, so t = (12 - 4) / 16 = 0.5, at x = -1. A start inside gives a negative root
  // and is refused below.
  t = (-b - std::sqrt(disc)) / a;
  return t >= 0.0f && t <= 1.0f;
}

// p + t d against the vertical capsule around (0, -half, 0)-(0, half, 0) of radius r, from an
// outside start: the first entry into the union of the cylinder and the two end spheres.
bool EnterUprightCapsule(const glm::vec3& p, const glm::vec3& d, float half, float r, float& t) {
  bool any = false;
  // Beyond the largest valid t of 1, so the first entry found replaces it.
  float best = 2.0f;
  const float a = d.x * d.x + d.z * d.z;
  const float b = p.x * d.x + p.z * d.z;
  const float c = p.x * p.x + p.z * p.z - r * r;
  // Seen from above, this is a point against a circle. Straight up or down motion has no a and can
  // only enter through the end spheres.
  if (a > 1e-12f && b < 0.0f) {
    const float disc = b * b - a * c;
    if (disc >= 0.0f) {
      const float tc = (-b - std::sqrt(disc)) / a;
      const float y = p.y + tc * d.y;
      // The formula is for an endless cylinder, so an entry above or below the axis ends does not
      // count.
      if (tc >= 0.0f && tc <= 1.0f && y >= -half && y <= half) best = tc, any = true;
    }
  }
  // The earliest of the side and the two spheres is the entry into the whole capsule, since the
  // start is outside all three.
  for (const float end : {-half, half}) {
    float ts = 0.0f;
    if (EnterSphere(p - glm::vec3(0, end, 0), d, r, ts) && ts < best) best = ts, any = true;
  }
  t = best;
  return any;
}

RoundShapes::Answer SweepAgainstUpright(const glm::vec3& centre, float halfLength, float radius,
                                        const glm::vec3& delta, const RoundShapes::Round& other,
                                        RoundShapes::SweepHit& hit) {
  // Two upright segments moving apart sum to one: the moving capsule's centre against the
  // other's axis grown by both half lengths and both radii.
  const glm::vec3 mid = (other.a + other.b) * 0.5f;
  // A mover with half length 0.5 against an axis 1 m long gives half = 0.5 + 0.5 = 1; radii of 0.3
  // and 0.4 give r = 0.7.
  const float half = halfLength + std::fabs(other.b.y - other.a.y) * 0.5f;
  const float r = radius + other.radius;
  const glm::vec3 p = centre - mid;
  // The normal points from the nearest spot on the grown axis to q, so away from the other shape.
  // On the axis itself there is no such direction, and the fallback is used.
  auto normalAt = [&](const glm::vec3& q, const glm::vec3& fallback) {
    const glm::vec3 v = q - glm::vec3(0, std::clamp(q.y, -half, half), 0);
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
  };
  // delta must not be zero here, or this yields NaN; both Sweep overloads return Unknown for such
  // moves first.
  const glm::vec3 along = glm::normalize(delta);
  const glm::vec3 closest(0, std::clamp(p.y, -half, half), 0);
  float t = 0.0f;
  if (glm::dot(p - closest, p - closest) <= r * r) {
    hit.normal = normalAt(p, -along);
    // A capsule that already touches or overlaps may slide along or move out freely; only motion
    // further in is a hit, at fraction 0.
    if (glm::dot(hit.normal, delta) >= 0.0f) return RoundShapes::Answer::Miss;
    t = 0.0f;
  } else {
    if (!EnterUprightCapsule(p, delta, half, r, t)) return RoundShapes::Answer::Miss;
    hit.normal = normalAt(p + t * delta, -along);
  }
  hit.fraction = t;
  hit.point = centre + t * delta - hit.normal * radius;
  return RoundShapes::Answer::Hit;
}

// A plane object's world normal n and constant k (n . x = k on the plane).
std::pair<glm::vec3, float> WorldPlane(const btCollisionObject& o) {
  // The cast relies on the caller having checked for STATIC_PLANE_PROXYTYPE.
  const auto* plane = static_cast<const btStaticPlaneShape*>(o.getCollisionShape());
  const btTransform& pose = o.getWorldTransform();
  const glm::vec3 n = glm::normalize(ToGlm(pose.getBasis() * plane->getPlaneNormal()));
  // The shape's constant is measured from the object's origin, so the origin's height along n is
  // added: constant 1 with n up and the object at y = 3 gives k = 4.
  return {n, plane->getPlaneConstant() + glm::dot(n, ToGlm(pose.getOrigin()))};
}

// A sphere, or a capsule standing upright.
bool Upright(const RoundShapes::Round& r) {
  const glm::vec3 axis = r.b - r.a;
  const float len = glm::length(axis);
  // The absolute value accepts a capsule standing on either end. A segment of almost no length is
  // a sphere, which has no lean to test.
  return len <= 1e-6f || std::fabs(axis.y) >= kUpright * len;
}

bool AsUprightRound(const btCollisionObject& o, RoundShapes::Round& r) {
  return RoundShapes::AsRound(o, r) && Upright(r);
}

}  // namespace

bool RoundShapes::AsRound(const btCollisionObject& o, Round& out) {
  const btCollisionShape* s = o.getCollisionShape();
  // On false, here or in the default case, out is left unwritten.
  if (!s || !UnitScale(*s)) return false;
  const btTransform& pose = o.getWorldTransform();
  const glm::vec3 c = ToGlm(pose.getOrigin());
  switch (s->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      out.a = out.b = c;
      out.radius = static_cast<const btSphereShape*>(s)->getRadius();
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* cap = static_cast<const btCapsuleShape*>(s);
      // Bullet's capsules along x, y and z share one shape type, so the axis has to be asked for.
      // The half height runs to the centres of the end caps and leaves out the radius.
      const int axis = cap->getUpAxis();
      const glm::vec3 dir = ToGlm(pose.getBasis().getColumn(axis));
      out.a = c - dir * cap->getHalfHeight();
      out.b = c + dir * cap->getHalfHeight();
      out.radius = cap->getRadius();
      return true;
    }
    default:
      return false;
  }
}

RoundShapes::Answer RoundShapes::Overlap(const btCollisionObject& o0, const btCollisionObject& o1) {
  Round r0, r1;
  if (!AsRound(o0, r0) || !AsRound(o1, r1)) return Answer::Unknown;
  return Overlap(r0, r1) ? Answer::Hit : Answer::Miss;
}

bool RoundShapes::Overlap(const Round& r0, const Round& r1) {
  const float reach = r0.radius + r1.radius;
  // Compared as squares to spare a root. Shapes that exactly touch do not overlap: two radii of
  // 0.5 with centres 1 apart give 1 < 1, a Miss.
  return SegmentDistance2(r0.a, r0.b, r1.a, r1.b) < reach * reach;
}

RoundShapes::Answer RoundShapes::Sweep(const glm::vec3& centre, float halfLength, float radius,
                                       const glm::vec3& delta, const btCollisionObject& other,
                                       SweepHit& hit) {
  const btCollisionShape* s = other.getCollisionShape();
  // A move shorter than about 1e-6 m has no dependable direction to sweep along.
  if (!s || !UnitScale(*s) || glm::dot(delta, delta) < 1e-12f) return Answer::Unknown;
  if (s->getShapeType() == STATIC_PLANE_PROXYTYPE) {
    const auto [n, k] = WorldPlane(other);
    // The capsule's nearest end to the plane, then its surface along the normal.
    const float reach = halfLength * std::fabs(n.y) + radius;
    // Room left between capsule and plane; negative when it has already sunk in.
    const float gap = glm::dot(n, centre) - k - reach;
    const float closing = glm::dot(n, delta);
    // Motion along the plane or away from it never hits, even from a sunken start, so the capsule
    // can get out.
    if (closing >= 0.0f) return Answer::Miss;
    float t = 0.0f;
    if (gap > 0.0f) {
      // The share of the move that uses up the gap: 0.5 m of room and 2 m of approach give t =
      // 0.25. A start with no room left stays at t = 0.
      t = gap / -closing;
      if (t > 1.0f) return Answer::Miss;
    }
    hit.fraction = t;
    hit.normal = n;
    // The segment end that faces the plane: the lower one when n points up or level, the upper one
    // under a ceiling.
    const glm::vec3 end =
        centre + t * delta - glm::vec3(0, n.y >= 0.0f ? halfLength : -halfLength, 0);
    hit.point = end - n * radius;
    return Answer::Hit;
  }
  Round r;
  if (!AsUprightRound(other, r)) return Answer::Unknown;
  return SweepAgainstUpright(centre, halfLength, radius, delta, r, hit);
}

RoundShapes::Answer RoundShapes::Sweep(const glm::vec3& centre, float halfLength, float radius,
                                       const glm::vec3& delta, const Round& other, SweepHit& hit) {
  if (glm::dot(delta, delta) < 1e-12f || !Upright(other)) return Answer::Unknown;
  return SweepAgainstUpright(centre, halfLength, radius, delta, other, hit);
}

// depth comes back negative, as minus the overlap, and normal points out of the other shape
// towards the capsule. Both are written only on Hit, and exact touching is a Miss.
RoundShapes::Answer RoundShapes::Penetration(const glm::vec3& centre, float halfLength,
                                             float radius, const btCollisionObject& other,
                                             float& depth, glm::vec3& normal) {
  const btCollisionShape* s = other.getCollisionShape();
  if (!s || !UnitScale(*s)) return Answer::Unknown;
  if (s->getShapeType() == STATIC_PLANE_PROXYTYPE) {
    const auto [n, k] = WorldPlane(other);
    // With a floor at k = 0, half length 0.5, radius 0.3 and the centre at y = 0.7, gap is 0.7 -
    // 0.8 = -0.1.
    const float gap = glm::dot(n, centre) - k - (halfLength * std::fabs(n.y) + radius);
    if (gap >= 0.0f) return Answer::Miss;
    depth = gap;
    normal = n;
    return Answer::Hit;
  }
  Round r;
  if (!AsUprightRound(other, r)) return Answer::Unknown;
  return Penetration(centre, halfLength, radius, r, depth, normal);
}

RoundShapes::Answer RoundShapes::Penetration(const glm::vec3& centre, float halfLength,
                                             float radius, const Round& r, float& depth,
                                             glm::vec3& normal) {
  if (!Upright(r)) return Answer::Unknown;
  // Upright against upright: the centre against the other's axis grown as in Sweep.
  const glm::vec3 mid = (r.a + r.b) * 0.5f;
  const float half = halfLength + std::fabs(r.b.y - r.a.y) * 0.5f;
  const glm::vec3 p = centre - mid;
  // From the nearest point on the grown axis to the centre. For a centre level with the axis this
  // is purely horizontal, so the way out is sideways; past an end it tilts up or down.
  const glm::vec3 v = p - glm::vec3(0, std::clamp(p.y, -half, half), 0);
  const float dist = glm::length(v);
  const float gap = dist - (radius + r.radius);
  if (gap >= 0.0f) return Answer::Miss;
  depth = gap;
  // Axes on one line: any horizontal way out will do, the same one each time.
  normal = dist > 1e-6f ? v / dist : glm::vec3(1, 0, 0);
  return Answer::Hit;
}

}  // namespace eng
