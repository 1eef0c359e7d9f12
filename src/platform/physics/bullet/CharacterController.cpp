#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletWorld.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/RoundShapes.h"

namespace eng {

using bt::ToBt;
using bt::ToGlm;

namespace {

constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
// How far past an edge contact, and how far above and below it, the face under it is sought.
// Small against any step, large against the sweep's tolerance.
constexpr float kProbeInset = 0.01f;
constexpr float kProbeReach = 0.05f;

// What blocks a controller: solid colliders on layers that meet its layer, other controllers
// that detect collisions, and bodies. Never itself, never triggers, and never what its own
// object carries beside it (a small enemy's kinematic body and box would hold it in place).
// `owner` is the controller's own object, OwnerOf(self).
bool Blocks(const btBroadphaseProxy* proxy, const btCollisionObject* self, const GameObject* owner,
            uint32_t mask) {
  if (proxy->m_clientObject == self) return false;
  if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
  const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (const ColliderProxy* p = BulletWorld::ProxyOf(other)) {
    if (p->trigger || (p->controller && !p->detect)) return false;
    return p->owner != owner;
  }
  return BulletWorld::OwnerOf(other) != owner;
}

bool Blocks(const btBroadphaseProxy* proxy, const btCollisionObject* self, uint32_t mask) {
  return Blocks(proxy, self, BulletWorld::OwnerOf(self), mask);
}

struct Sweep final : btCollisionWorld::ClosestConvexResultCallback {
  Sweep(const btVector3& from, const btVector3& to, const btVector3& d, const btCollisionObject* s,
        uint32_t m)
      : ClosestConvexResultCallback(from, to), dir(d), self(s), mask(m) {}
  btVector3 dir;
  const btCollisionObject* self;
  uint32_t mask;
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(proxy, self, mask); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we slide along or move away from do not stop us; without this a capsule that
    // touches a wall would stick to it at fraction 0 on every later sweep.
    if (n.dot(dir) > -1e-4f) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
};

struct Penetration final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  uint32_t mask = 0;
  float deepest = 0.0f;
  btVector3 push{0, 0, 0};
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(proxy, self, mask); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float d = cp.getDistance();
    if (d < deepest) {
      deepest = d;
      // The normal points from the second object to the first: push the first along it.
      push = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
};

// The object's box as the broadphase holds it (kept up to date wherever the object moves, a
// little padded), which saves recomputing a shape's box for every sweep.
void BoundsOf(const btCollisionObject& o, btVector3& lo, btVector3& hi) {
  if (const btBroadphaseProxy* h = o.getBroadphaseHandle()) {
    lo = h->m_aabbMin;
    hi = h->m_aabbMax;
    return;
  }
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
}

// What a move may touch: an object outside the crowd, or a crowd character known by its
// record, whose box and round shape are those of its last placement (nothing else moves a
// character): the sweeps read the packed record, not the character's object and shape.
struct Candidate {
  const btCollisionObject* object = nullptr;
  const CrowdBroadphase::Member* member = nullptr;  // null outside the crowd
  void Bounds(btVector3& lo, btVector3& hi) const {
    if (!member) return BoundsOf(*object, lo, hi);
    lo = member->lo;
    hi = member->hi;
  }
  const RoundShapes::Round* round() const {
    return member && member->isRound ? &member->round : nullptr;
  }
};

struct Hit {
  bool hit = false;
  float distance = 0.0f;  // along the sweep, metres
  glm::vec3 normal{0.0f};
  glm::vec3 point{0.0f};
  bool steppable = false;  // static geometry, not a character or body
};

}  // namespace

// The sweeps of one Move, with the shared state they need.
class ControllerMotion {
 public:
  ControllerMotion(CharacterController& c, BulletWorld& w, ColliderProxy& p)
      : c_(c),
        world_(w),
        proxy_(p),
        shape_(static_cast<btConvexShape*>(p.shape.get())),
        mask_(w.LayerMaskOf(p.owner->layer())),
        cosLimit_(std::cos(glm::radians(std::clamp(c.slopeLimit, 0.0f, 90.0f)))) {
    // The controller's capsule is upright: its sweeps against round shapes and planes have a
    // closed form (RoundShapes), far cheaper than Bullet's convex cast in a crowd.
    RoundShapes::Round self;
    if (p.object && RoundShapes::AsRound(*p.object, self) &&
        std::fabs(self.b.x - self.a.x) + std::fabs(self.b.z - self.a.z) < 1e-5f) {
      round_ = true;
      halfLength_ = std::fabs(self.b.y - self.a.y) * 0.5f;
      radius_ = self.radius;
    }
  }

  // Every object the capsule could touch during this Move, from one broadphase box query.
  // Sweeping each candidate directly replaces a tree walk per sweep, which dominated a crowd.
  void Gather(const glm::vec3& start, const glm::vec3& motion) {
    candidates_.clear();
    // Never more candidates than colliders: sized once as the world grows, not as crowds meet.
    if (candidates_.capacity() < world_.colliderCount())
      candidates_.reserve(2 * world_.colliderCount());
    btVector3 lo, hi;
    shape_->getAabb(btTransform(btQuaternion::getIdentity(), ToBt(start)), lo, hi);
    const float reach =
        glm::length(motion) + std::max(c_.stepOffset, 0.0f) + std::max(c_.skinWidth, 0.0f) + 0.1f;
    const btVector3 pad(reach, reach, reach);
    struct Collect final : btBroadphaseAabbCallback {
      btVector3 lo, hi;
      const btCollisionObject* self;
      const GameObject* owner;
      uint32_t mask;
      std::vector<Candidate>* out;
      bool process(const btBroadphaseProxy* proxy) override {
        // The tree's boxes are padded: the proxy's own box turns most near misses away before
        // Blocks reads the object and its record, which lie elsewhere in memory.
        if (TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax) &&
            Blocks(proxy, self, owner, mask))
          out->push_back({static_cast<const btCollisionObject*>(proxy->m_clientObject), nullptr});
        return true;
      }
    } cb;
    cb.lo = lo - pad;
    cb.hi = hi + pad;
    cb.self = proxy_.object.get();
    cb.owner = proxy_.owner;
    cb.mask = mask_;
    cb.out = &candidates_;
    // What aabbTestSolid finds, in its order; triggers never block: their tree is not walked.
    CrowdBroadphase& broadphase = world_.broadphase();
    broadphase.aabbTestRest(cb.lo, cb.hi, cb);
    // Blocks, decided by the characters' records; the owner as the controller's own record has
    // it (the object's own field lies on a line a move would read for nothing else).
    const int owner = broadphase.Character(proxy_.crowdSlot).owner;
    broadphase.ForCharacters(cb.lo, cb.hi, [&](const CrowdBroadphase::Member& m) {
      if (TestAabbAgainstAabb2(cb.lo, cb.hi, m.lo, m.hi) && m.object != cb.self &&
          (static_cast<uint32_t>(m.group) & mask_) && m.blocks && m.owner != owner)
        candidates_.push_back({m.object, &m});
    });
  }

  Hit Cast(const glm::vec3& from, const glm::vec3& delta) const {
    Hit h;
    const float len = glm::length(delta);
    if (len < 1e-6f || candidates_.empty()) return h;
    const btTransform a(btQuaternion::getIdentity(), ToBt(from));
    const btTransform b(btQuaternion::getIdentity(), ToBt(from + delta));
    Sweep cb(a.getOrigin(), b.getOrigin(), ToBt(delta / len), proxy_.object.get(), mask_);
    btVector3 lo0, hi0, lo1, hi1;
    shape_->getAabb(a, lo0, hi0);
    shape_->getAabb(b, lo1, hi1);
    lo0.setMin(lo1);
    hi0.setMax(hi1);
    RoundShapes::SweepHit closest;
    const btCollisionObject* closestObject = nullptr;
    bool closestIsCharacter = false;
    for (const Candidate& c : candidates_) {
      const btCollisionObject* o = c.object;
      btVector3 olo, ohi;
      c.Bounds(olo, ohi);
      if (!TestAabbAgainstAabb2(lo0, hi0, olo, ohi)) continue;
      if (round_) {
        RoundShapes::SweepHit r;
        const RoundShapes::Round* known = c.round();
        const RoundShapes::Answer answer =
            known ? RoundShapes::Sweep(from, halfLength_, radius_, delta, *known, r)
                  : RoundShapes::Sweep(from, halfLength_, radius_, delta, *o, r);
        if (answer == RoundShapes::Answer::Hit && r.fraction < closest.fraction) {
          closest = r;
          closestObject = o;
          closestIsCharacter = c.member != nullptr;
        }
        if (answer != RoundShapes::Answer::Unknown) continue;
      }
      btCollisionWorld::objectQuerySingle(shape_, a, b, const_cast<btCollisionObject*>(o),
                                          o->getCollisionShape(), o->getWorldTransform(), cb, 0.0f);
    }
    if (cb.hasHit() && (!closestObject || cb.m_closestHitFraction < closest.fraction)) {
      closest.fraction = cb.m_closestHitFraction;
      closest.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
      closest.point = ToGlm(cb.m_hitPointWorld);
      closestObject = cb.m_hitCollisionObject;
      closestIsCharacter = false;
    }
    if (!closestObject) return h;
    h.hit = true;
    h.distance = closest.fraction * len;
    h.normal = closest.normal;
    h.point = closest.point;
    // A character is a controller: never a step.
    const ColliderProxy* other = closestIsCharacter ? nullptr : BulletWorld::ProxyOf(closestObject);
    h.steppable = other && !other->controller && !other->body;
    return h;
  }

  // Pushes the capsule out of whatever it overlaps (spawned inside, or pushed into by a
  // kinematic body), the deepest contact first.
  void Recover(glm::vec3& pos) const {
    if (candidates_.empty()) return;
    btCollisionObject& self = *proxy_.object;
    const btTransform saved = self.getWorldTransform();
    for (int i = 0; i < kRecoverIterations; ++i) {
      SetPose(self, btTransform(btQuaternion::getIdentity(), ToBt(pos)));
      btVector3 lo, hi;
      shape_->getAabb(self.getWorldTransform(), lo, hi);
      Penetration cb;
      cb.self = &self;
      cb.mask = mask_;
      for (const Candidate& c : candidates_) {
        const btCollisionObject* o = c.object;
        btVector3 olo, ohi;
        c.Bounds(olo, ohi);
        if (!TestAabbAgainstAabb2(lo, hi, olo, ohi)) continue;
        if (round_) {
          float depth = 0.0f;
          glm::vec3 normal(0.0f);
          const RoundShapes::Round* known = c.round();
          const RoundShapes::Answer answer =
              known ? RoundShapes::Penetration(pos, halfLength_, radius_, *known, depth, normal)
                    : RoundShapes::Penetration(pos, halfLength_, radius_, *o, depth, normal);
          if (answer == RoundShapes::Answer::Hit && depth < cb.deepest) {
            cb.deepest = depth;
            cb.push = ToBt(normal);
          }
          if (answer != RoundShapes::Answer::Unknown) continue;
        }
        world_.world().contactPairTest(&self, const_cast<btCollisionObject*>(o), cb);
      }
      if (cb.deepest > -1e-4f) break;
      pos += ToGlm(cb.push) * (-cb.deepest + 1e-3f);
    }
    SetPose(self, saved);
  }

  bool Walkable(const glm::vec3& n) const { return n.y >= cosLimit_ - 1e-4f; }

  // A sweep that meets an edge with the rounded bottom reports the direction from the edge to
  // the sphere's centre, which is steep even when the edge tops a flat step. The face itself
  // decides: a short ray just past the contact, away from the capsule's axis, finds the
  // surface the edge belongs to. On a true slope the ray meets the same steep face.
  bool WalkableUnder(const glm::vec3& point, const glm::vec3& normal) const {
    glm::vec3 away(-normal.x, 0.0f, -normal.z);
    if (glm::length(away) < 1e-4f) return false;
    away = glm::normalize(away) * kProbeInset;
    const btVector3 from = ToBt(point + away + glm::vec3(0, kProbeReach, 0));
    const btVector3 to = ToBt(point + away - glm::vec3(0, kProbeReach, 0));
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    const btTransform a(btQuaternion::getIdentity(), from);
    const btTransform b(btQuaternion::getIdentity(), to);
    for (const Candidate& c : candidates_) {
      const btCollisionObject* o = c.object;
      btVector3 olo, ohi;
      c.Bounds(olo, ohi);
      if (!TestAabbAgainstAabb2(lo, hi, olo, ohi)) continue;
      btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(o),
                                      o->getCollisionShape(), o->getWorldTransform(), cb);
    }
    // A ray that starts inside a solid (a face steeper than the inset allows) proves nothing.
    if (!cb.hasHit() || cb.m_closestHitFraction <= 0.0f) return false;
    return Walkable(glm::normalize(ToGlm(cb.m_hitNormalWorld)));
  }

  struct Result {
    glm::vec3 pos{0.0f};
    CollisionFlags flags = CollisionFlags::None;
    bool grounded = false;
    bool blockedByStatic = false;
    float travelled = 0.0f;  // horizontal progress along the wanted direction
    glm::vec3 groundPoint{0.0f};
  };

  // One try at the motion from `start`: up (jump and step lift), slide horizontally, down
  // (fall and ground snap). An edge counts as ground only up to `edgeTop`: the lower hemisphere
  // also grazes the edge of a step too high to climb.
  Result Attempt(const glm::vec3& start, const glm::vec3& horizontal, float vertical, float lift,
                 bool snap, float edgeTop) const {
    Result r;
    glm::vec3 pos = start;
    const float skin = std::max(c_.skinWidth, 0.0f);
    const float rise = std::max(vertical, 0.0f);
    float lifted = 0.0f;
    if (rise + lift > 0.0f) {
      const Hit up = Cast(pos, glm::vec3(0, rise + lift, 0));
      const float moved = up.hit ? std::max(up.distance - skin, 0.0f) : rise + lift;
      if (up.hit && moved < rise) r.flags = r.flags | CollisionFlags::Above;
      pos.y += moved;
      lifted = std::max(moved - rise, 0.0f);
    }
    Slide(pos, horizontal, r);
    const glm::vec3 along =
        glm::length(horizontal) > 1e-6f ? glm::normalize(horizontal) : glm::vec3(0.0f);
    r.travelled = glm::dot(pos - start, along);

    const float fall = std::max(-vertical, 0.0f);
    const float snapDistance = snap ? std::max(c_.stepOffset, 0.0f) : 0.0f;
    const float down = fall + lifted + snapDistance;
    const Hit ground = Cast(pos, glm::vec3(0, -(down + skin), 0));
    if (!ground.hit) {
      pos.y -= fall + lifted;
      r.pos = pos;
      return r;
    }
    const float moved = std::min(std::max(ground.distance - skin, 0.0f), down);
    pos.y -= moved;
    r.flags = r.flags | CollisionFlags::Below;
    r.grounded = Walkable(ground.normal) ||
                 (ground.point.y <= edgeTop + 1e-3f && WalkableUnder(ground.point, ground.normal));
    if (!r.grounded) {
      // Too steep to stand on: what is left of the fall runs down the slope, away from it.
      const glm::vec3 rest(0, -(fall - std::min(moved, fall)), 0);
      glm::vec3 slide = rest - glm::dot(rest, ground.normal) * ground.normal;
      if (glm::length(slide) > 1e-6f) SlideAny(pos, slide);
    }
    r.groundPoint = ground.point;
    r.pos = pos;
    return r;
  }

 private:
  void SlideAny(glm::vec3& pos, glm::vec3 motion) const {
    const float skin = std::max(c_.skinWidth, 0.0f);
    for (int i = 0; i < 2 && glm::length(motion) > 1e-6f; ++i) {
      const Hit h = Cast(pos, motion);
      if (!h.hit) {
        pos += motion;
        return;
      }
      const float len = glm::length(motion);
      const float travel = std::max(h.distance - skin, 0.0f);
      pos += motion / len * travel;
      motion *= 1.0f - travel / len;
      motion -= glm::dot(motion, h.normal) * h.normal;
    }
  }

  void Slide(glm::vec3& pos, const glm::vec3& wanted, Result& r) const {
    const float skin = std::max(c_.skinWidth, 0.0f);
    glm::vec3 motion = wanted;
    glm::vec3 normals[2];
    int count = 0;
    for (int i = 0; i < kSlideIterations && glm::length(motion) > 1e-6f; ++i) {
      const Hit h = Cast(pos, motion);
      if (!h.hit) {
        pos += motion;
        return;
      }
      const float len = glm::length(motion);
      const float travel = std::max(h.distance - skin, 0.0f);
      pos += motion / len * travel;
      glm::vec3 n = h.normal;
      if (!Walkable(n)) {
        // Walls and steep slopes block only sideways: sliding along their true normal would
        // carry the capsule up a slope it must not climb.
        r.flags = r.flags | CollisionFlags::Sides;
        r.blockedByStatic = r.blockedByStatic || h.steppable;
        n.y = 0.0f;
        if (glm::length(n) < 1e-4f) break;
        n = glm::normalize(n);
      }
      glm::vec3 rest = motion * (1.0f - travel / len);
      rest -= glm::dot(rest, n) * n;
      if (count == 1 && glm::dot(rest, normals[0]) < 0.0f) {
        // Into a crease between two surfaces: only the line they share is free. Two walls
        // share a vertical line, so in a corner the capsule stops instead of jittering.
        glm::vec3 crease = glm::cross(normals[0], n);
        if (glm::length(crease) < 1e-4f) break;
        crease = glm::normalize(crease);
        rest = glm::dot(rest, crease) * crease;
        if (!Walkable(n) && !Walkable(normals[0])) rest.y = 0.0f;
      } else if (count == 2) {
        break;
      }
      if (glm::dot(rest, wanted) <= 0.0f) break;  // never slide backwards
      if (count < 2) normals[count++] = n;
      motion = rest;
    }
  }

  CharacterController& c_;
  BulletWorld& world_;
  ColliderProxy& proxy_;
  btConvexShape* shape_;
  uint32_t mask_;
  float cosLimit_;
  bool round_ = false;
  float halfLength_ = 0.0f;  // of the capsule's segment, metres
  float radius_ = 0.0f;
  // Shared by every Move (main thread only); keeps its capacity, so moving does not allocate.
  static inline std::vector<Candidate> candidates_;
};

ShapeDesc CharacterController::Shape() const {
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = height;
  d.direction = 1;
  return d;
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
  PhysicsWorld* pw = PhysicsWorld::Current();
  ColliderProxy* p = proxy_;
  if (!pw || !p || !p->object) return CollisionFlags::None;
  BulletWorld& world = pw->backend();
  Transform& t = transform();
  const glm::vec3 pivot = t.position();
  const glm::quat rot = t.rotation();
  const float dt = Time::deltaTime();
  if (glm::length(motion) < minMoveDistance) {
    velocity_ = glm::vec3(0.0f);
    return CollisionFlags::None;
  }
  // The capsule stays upright whatever the object's rotation; only its offset turns with it.
  const glm::vec3 offset = rot * center;
  ControllerMotion m(*this, world, *p);
  glm::vec3 start = pivot + offset;
  m.Gather(start, motion);
  m.Recover(start);

  const glm::vec3 horizontal(motion.x, 0.0f, motion.z);
  const bool snap = grounded_ && motion.y <= 0.0f;
  // Steps are measured from the ground stood on, not from the feet: the capsule hovers anywhere
  // within skinWidth above it, which would let steps up to stepOffset + skinWidth through.
  const float feet = start.y - std::max(height * 0.5f, radius);
  const float base = grounded_ ? groundHeight_ : feet;
  const float edgeTop = base + std::max(stepOffset, 0.0f);
  auto r = m.Attempt(start, horizontal, motion.y, 0.0f, snap, edgeTop);
  if (r.blockedByStatic && grounded_ && stepOffset > 0.0f && glm::length(horizontal) > 1e-6f) {
    // Blocked by a step, perhaps: try again lifted by stepOffset and take it if it got further
    // and landed on walkable ground no higher than stepOffset above the ground stood on.
    auto lifted = m.Attempt(start, horizontal, motion.y, stepOffset, true, edgeTop);
    if (lifted.grounded && lifted.travelled > r.travelled + 1e-4f &&
        lifted.groundPoint.y <= edgeTop + 1e-3f) {
      r = lifted;
      r.flags = r.flags & (CollisionFlags::Above | CollisionFlags::Below);
    }
  }
  t.SetPosition(r.pos - offset);
  const glm::vec3 now = t.position();
  world.PlaceController(*p, now, rot);
  grounded_ = r.grounded;
  if (grounded_) groundHeight_ = r.groundPoint.y;
  flags_ = r.flags;
  velocity_ = dt > 0.0f ? (now - pivot) / dt : glm::vec3(0.0f);
  return flags_;
}

ENG_NO_OPS(CharacterController)

}  // namespace eng
