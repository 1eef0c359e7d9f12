// The scene queries of BulletWorld: sphere overlap, ray and sphere casts. Each syncs first so
// it sees objects moved earlier in the frame.
#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/bullet/BulletWorld.h"
#include "platform/physics/bullet/Convert.h"

namespace eng {

using bt::ToBt;
using bt::ToGlm;

namespace {

// Bullet's own test also applies the object's mask to the query's group, which would hide
// objects on layers that collide with nothing; queries filter on the caller's mask alone.
bool Wanted(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers) {
  if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
  if (triggers) return true;
  // ProxyOf gives null for a body's object, so with triggers off only a standalone collider
  // flagged as a trigger is turned away.
  const ColliderProxy* p =
      BulletWorld::ProxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
  return !(p && p->trigger);
}

// Gathers the collider behind each touching point. Bullet calls back once per contact point, so
// one collider can land in `out` several times; OverlapSphere removes the repeats.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  uint32_t mask = 0;
  bool triggers = false;
  const btCollisionObject* self = nullptr;
  std::vector<Collider*>* out = nullptr;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != self && Wanted(proxy, mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // Bullet can also report points that are still slightly apart, with a positive distance.
    // Exactly touching, at 0, counts as an overlap.
    if (cp.getDistance() > 0.0f) return 0;
    // The probe may come as either side of the pair. The index that matters is the other side's,
    // since for a body it picks the part that was touched.
    const bool selfIs0 = w0->getCollisionObject() == self;
    const btCollisionObject* other = selfIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
    if (Collider* c = BulletWorld::ColliderOf(other, selfIs0 ? i1 : i0)) out->push_back(c);
    return 0;
  }
};

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
  uint32_t mask = 0;
  bool triggers = false;
  int child = -1;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Wanted(proxy, mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    const btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    // For a compound, Bullet passes the child's index in the triangle field; on a terrain the same
    // field means a triangle, so it is kept for bodies alone. A child left by a farther body is
    // not used when a nearer standalone collider wins, as ColliderOf ignores the index there.
    if (r.m_localShapeInfo && r.m_collisionObject->getUserIndex() == kBodyObject)
      child = r.m_localShapeInfo->m_triangleIndex;
    return f;
  }
};

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to) {}
  uint32_t mask = 0;
  bool triggers = false;
  btVector3 dir;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Wanted(proxy, mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    // A shape the sphere starts in and leaves along the cast is not a hit.
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A cast along +x that starts past the middle of a shape meets a normal towards +x, so the dot
    // product is positive. Skipping the base call leaves the closest fraction unchanged, and a
    // shape farther on can still be the hit.
    if (n.dot(dir) > 0.0f) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
};

}  // namespace

void BulletWorld::OverlapSphere(const glm::vec3& c, float r, uint32_t mask, bool triggers,
                                std::vector<Collider*>& out, bool firstOnly) {
  // No layer asked for, nothing to find: bringing every collider up to date first (a walk over
  // the whole world) would be for nothing.
  if (mask == 0) return;
  Sync();
  btSphereShape sphere(std::max(r, 0.0f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(c)));
  OverlapCallback cb;
  cb.mask = mask;
  cb.triggers = triggers;
  cb.self = &probe;
  // The caller's earlier entries stay untouched: only what is added after this point is sorted,
  // stripped of repeats and cut.
  const size_t before = out.size();
  cb.out = &out;
  world_->contactTest(&probe, cb);
  auto first = out.begin() + static_cast<std::ptrdiff_t>(before);
  // Handle order makes the result independent of the order in which Bullet visits objects. It also
  // puts repeats side by side, as std::unique needs: B, A, B becomes A, B, B and then A, B.
  std::sort(first, out.end(), [](const Collider* a, const Collider* b) {
    const HandleId x = a->Handle(), y = b->Handle();
    return x.index != y.index ? x.index < y.index : x.generation < y.generation;
  });
  out.erase(std::unique(first, out.end()), out.end());
  // The one kept has the lowest handle, which need not be the nearest.
  if (firstOnly && out.size() > before + 1) out.resize(before + 1);
}

bool BulletWorld::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                          uint32_t mask, bool triggers, RaycastHit& hit) {
  const float len = glm::length(dir);
  // The negated comparisons also turn away NaN, and a zero direction never reaches the division
  // below.
  if (!(len > 0.0f) || !(maxDistance > 0.0f) || mask == 0) return false;
  Sync();
  const glm::vec3 d = dir / len;
  // An infinite maxDistance becomes 1e6 here, which keeps the end point finite.
  const float reach = std::min(maxDistance, 1e6f);
  const btVector3 from = ToBt(origin), to = ToBt(origin + d * reach);
  RayCallback cb(from, to);
  cb.mask = mask;
  cb.triggers = triggers;
  world_->rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  hit.point = ToGlm(cb.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * reach;
  hit.collider = ColliderOf(cb.m_collisionObject, cb.child);
  // A hit on an object with no collider to name counts as none, though `hit` has been partly
  // filled by then.
  return hit.collider != nullptr;
}

bool BulletWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& dir,
                             float maxDistance, uint32_t mask, bool triggers, RaycastHit& hit) {
  const float len = glm::length(dir);
  if (!(len > 0.0f) || !(maxDistance > 0.0f) || mask == 0) return false;
  Sync();
  const glm::vec3 d = dir / len;
  const float reach = std::min(maxDistance, 1e6f);
  btSphereShape sphere(std::max(radius, 1e-4f));
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + d * reach));
  SweepCallback cb(from.getOrigin(), to.getOrigin());
  cb.mask = mask;
  cb.triggers = triggers;
  // Must be set before the sweep, whose callback reads it to tell leaving a shape from entering
  // it.
  cb.dir = ToBt(d);
  world_->convexSweepTest(&sphere, from, to, cb);
  if (!cb.hasHit()) return false;
  hit.point = ToGlm(cb.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
  // This is how far the sphere's centre travels, while the point lies on the surface hit: radius
  // 0.5 cast from x = 0 at a wall at x = 10 gives about 9.5.
  hit.distance = cb.m_closestHitFraction * reach;
  hit.collider = ColliderOf(cb.m_hitCollisionObject);
  return hit.collider != nullptr;
}

}  // namespace eng
