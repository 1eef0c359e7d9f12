#include "platform/physics/bullet/BulletWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/Convert.h"

namespace eng {

using bt::Pose;
using bt::ToBt;
using bt::ToGlm;

namespace {

bool Less(HandleId a, HandleId b) {
  return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

struct ObjectInfo {
  const GameObject* owner = nullptr;
  bool trigger = false;
  bool dynamic = false;
  bool active = false;  // a body, part of one, or a controller: what can report triggers
};

ObjectInfo InfoOf(const btCollisionObject* o) {
  ObjectInfo info;
  if (o->getUserIndex() == kColliderObject) {
    auto* p = static_cast<const ColliderProxy*>(o->getUserPointer());
    info.owner = p->owner;
    info.trigger = p->trigger;
    info.active = p->controller || p->attached;
  } else if (o->getUserIndex() == kBodyObject) {
    auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
    info.owner = b->owner;
    info.dynamic = !b->kinematic;
    info.active = true;
  }
  return info;
}

// Decides which broadphase pairs reach the narrow phase. Controllers resolve their own contacts
// by sweeping, so a solid pair needs contacts only when a simulated body must respond to it.
// A trigger pair needs a body or a controller on one side, as in the engine the game was
// designed for: two bare colliders (a trigger and the ground, two triggers carried by
// characters) never report. Without this, every character pays narrow-phase tests against
// each neighbour and the ground every step.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const ObjectInfo a = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ObjectInfo b = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (a.owner == b.owner) return false;
    if (a.trigger || b.trigger) return a.active || b.active;
    return a.dynamic || b.dynamic;
  }
};

// Lets the near callback, a plain function, find the world it dispatches for.
class Dispatcher final : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, BulletWorld& w)
      : btCollisionDispatcher(config), world(w) {}
  BulletWorld& world;
};

struct Overlap final : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    touching = touching || cp.getDistance() <= 0.0f;
    return 0;
  }
};

glm::vec3 Abs(const glm::vec3& v) {
  return glm::vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

}  // namespace

BulletWorld::BulletWorld() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<Dispatcher>(config_.get(), *this);
  dispatcher_->setNearCallback(&BulletWorld::NearCallback);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  // In a crowd nearly every proxy moves every step: one tree-against-tree pass per step finds
  // the new pairs for less than a tree query per moved proxy.
  broadphase_->m_deferedcollide = true;
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), config_.get());
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Statics and controllers update their boxes themselves when they move; recomputing every
  // box every step would cost as much as the rest of the step in a crowd.
  world_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<PairFilter>();
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  layerMasks_.fill(LayerMask::kAll);
}

BulletWorld::~BulletWorld() {
  // Colliders and bodies normally leave before the module dies (objects are destroyed first);
  // what remains is detached so nothing points into freed proxies. Constraints go first: they
  // point at the bodies.
  for (auto& j : joints_) {
    DropJoint(*j);
    j->joint->proxy_ = nullptr;
  }
  for (auto& b : bodies_) {
    RemoveBodyObject(*b);
    b->rigidbody->proxy_ = nullptr;
  }
  for (auto& p : colliders_) {
    RemoveObject(*p);
    p->collider->proxy_ = nullptr;
  }
}

Collider* BulletWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
  if (!o) return nullptr;
  if (o->getUserIndex() == kColliderObject)
    return static_cast<const ColliderProxy*>(o->getUserPointer())->collider;
  if (o->getUserIndex() == kBodyObject) {
    auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
    if (b->parts.empty()) return nullptr;
    const size_t i = childIndex >= 0 && static_cast<size_t>(childIndex) < b->parts.size()
                         ? static_cast<size_t>(childIndex)
                         : 0;
    return b->parts[i]->collider;
  }
  return nullptr;
}

ColliderProxy* BulletWorld::ProxyOf(const btCollisionObject* o) {
  if (o && o->getUserIndex() == kColliderObject)
    return static_cast<ColliderProxy*>(o->getUserPointer());
  return nullptr;
}

const GameObject* BulletWorld::OwnerOf(const btCollisionObject* o) {
  return InfoOf(o).owner;
}

// ---- shapes ----------------------------------------------------------------------------------

void BulletWorld::BuildShape(ColliderProxy& p) {
  const ShapeDesc& d = p.desc;
  const glm::vec3 s = Abs(p.scale);
  p.childShape.reset();
  p.offset = d.center * p.scale;
  switch (d.kind) {
    case ShapeKind::Box:
      p.shape = std::make_unique<btBoxShape>(ToBt(glm::max(Abs(d.size) * s * 0.5f, 1e-4f)));
      break;
    case ShapeKind::Sphere:
      p.shape =
          std::make_unique<btSphereShape>(std::max(d.radius * std::max({s.x, s.y, s.z}), 1e-4f));
      break;
    case ShapeKind::Capsule: {
      const int axis = std::clamp(d.direction, 0, 2);
      const float along = s[axis];
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float r = std::max(d.radius * across, 1e-4f);
      const float cylinder = std::max(d.height * along - 2.0f * r, 0.0f);
      if (axis == 0) p.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (axis == 1) p.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      if (axis == 2) p.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      break;
    }
    case ShapeKind::Plane:
      p.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
      p.offset = glm::vec3(0.0f);
      break;
    case ShapeKind::Terrain: {
      const HeightField* f = d.heights.get();
      if (!f || f->cellsX < 1 || f->cellsZ < 1) {
        p.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
        p.offset = glm::vec3(0.0f);
        break;
      }
      const auto [lo, hi] = std::minmax_element(f->heights.begin(), f->heights.end());
      // Bullet centres the field on its box; the collider's pivot is the field's corner.
      auto field = std::make_unique<btHeightfieldTerrainShape>(
          f->cellsX + 1, f->cellsZ + 1, f->heights.data(), 1.0f, *lo, *hi, 1, PHY_FLOAT, false);
      field->setLocalScaling(btVector3(f->cellSize * s.x, s.y, f->cellSize * s.z));
      p.offset = glm::vec3(f->cellsX * f->cellSize * s.x * 0.5f, (*lo + *hi) * 0.5f * s.y,
                           f->cellsZ * f->cellSize * s.z * 0.5f);
      p.shape = std::move(field);
      break;
    }
  }
}

btTransform BulletWorld::ObjectPose(const ColliderProxy& p) const {
  return Pose(p.lastPos + p.lastRot * p.offset, p.lastRot);
}

// ---- colliders -------------------------------------------------------------------------------

BodyProxy* BulletWorld::BodyFor(const Collider& c) const {
  if (auto* rb = c.gameObject().GetComponent<Rigidbody>(); rb && rb->proxy_) return rb->proxy_;
  return nullptr;
}

void BulletWorld::Configure(ColliderProxy& p) {
  Collider& c = *p.collider;
  Transform& t = p.owner->transform();
  p.desc = c.Describe();
  p.trigger = !p.controller && c.isTrigger;
  p.layer = p.owner->layer();
  p.lastPos = t.position();
  p.lastRot = t.rotation();
  p.scale = p.controller ? glm::vec3(1.0f) : t.lossyScale();
  if (p.controller) p.detect = static_cast<CharacterController&>(c).detectCollisions;
  p.attached = c.attachedRigidbody() != nullptr;
  BuildShape(p);
  if (BodyProxy* b = p.trigger || p.controller ? nullptr : BodyFor(c)) {
    AttachPart(p, *b);
    RebuildBody(*b);
  } else {
    AddObject(p);
  }
}

void BulletWorld::AddCollider(Collider& c) {
  assert(!c.proxy_ && "collider added to the world twice");
  std::unique_ptr<ColliderProxy> owned;
  if (spare_.empty()) {
    owned = std::make_unique<ColliderProxy>();
  } else {
    owned = std::move(spare_.back());
    spare_.pop_back();
  }
  ColliderProxy& p = *owned;
  p.collider = &c;
  p.owner = &c.gameObject();
  p.handle = c.Handle();
  p.slot = colliders_.size();
  Renew(p);
  p.controller = dynamic_cast<CharacterController*>(&c) != nullptr;
  p.moving = p.controller;
  c.proxy_ = &p;
  colliders_.push_back(std::move(owned));
  // Room for a few overlaps per collider, taken while the scene is built: a crowd meeting the
  // player in the middle of a fight then finds the pair lists large enough.
  const size_t room = colliders_.size() * 2;
  if (previous_.capacity() < room) {
    previous_.reserve(room * 2);
    current_.reserve(room * 2);
    entries_.reserve(room);
    delivering_.reserve(room);
  }
  Configure(p);
}

void BulletWorld::RemoveCollider(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  if (BodyProxy* b = p->body) {
    DetachPart(*p);
    RebuildBody(*b);
  } else {
    RemoveObject(*p);
  }
  c.proxy_ = nullptr;
  const size_t slot = p->slot;
  assert(slot < colliders_.size() && colliders_[slot].get() == p && "collider slot out of step");
  std::unique_ptr<ColliderProxy> freed = std::move(colliders_[slot]);
  if (slot + 1 < colliders_.size()) {
    colliders_[slot] = std::move(colliders_.back());
    colliders_[slot]->slot = slot;
  }
  colliders_.pop_back();
  // Back to a blank proxy, keeping only the allocation itself.
  *freed = ColliderProxy();
  spare_.push_back(std::move(freed));
}

void BulletWorld::AddObject(ColliderProxy& p) {
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(p.shape.get());
  o->setWorldTransform(ObjectPose(p));
  o->setUserPointer(&p);
  o->setUserIndex(kColliderObject);
  int flags =
      p.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (p.trigger || (p.controller && !p.detect)) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  // A resting static sleeps like Bullet's own static bodies, so the dispatcher skips it
  // against sleeping bodies; anything that moves stays awake for the trigger tests.
  o->forceActivationState(p.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  world_->addCollisionObject(o.get(), static_cast<int>(LayerMask::Bit(p.layer)),
                             static_cast<int>(layerMasks_[static_cast<size_t>(p.layer)]));
  p.object = std::move(o);
  p.inWorld = true;
}

void BulletWorld::RemoveObject(ColliderProxy& p) {
  if (p.object && p.inWorld) world_->removeCollisionObject(p.object.get());
  p.object.reset();
  p.inWorld = false;
}

void BulletWorld::PlaceController(ColliderProxy& p, const glm::vec3& pos, const glm::quat& rot) {
  p.lastPos = pos;
  p.lastRot = rot;
  if (!p.object) return;
  p.object->setWorldTransform(ObjectPose(p));
  world_->updateSingleAabb(p.object.get());
}

void BulletWorld::SyncCollider(ColliderProxy& p) {
  Collider& c = *p.collider;
  const bool trigger = !p.controller && c.isTrigger;
  const bool detect =
      p.controller ? static_cast<CharacterController&>(c).detectCollisions : p.detect;
  const bool wantsBody = !trigger && !p.controller && BodyFor(c) != nullptr;
  const ShapeDesc desc = c.Describe();
  Transform& t = p.owner->transform();
  const glm::vec3 scale = p.controller ? glm::vec3(1.0f) : t.lossyScale();
  if (trigger != p.trigger || detect != p.detect || wantsBody != (p.body != nullptr)) {
    // A change of role rebuilds the proxy from scratch; its pairs are forgotten, so a
    // collider that turns into a trigger while inside another reports the entry.
    Renew(p);
    if (BodyProxy* b = p.body) {
      DetachPart(p);
      RebuildBody(*b);
    } else {
      RemoveObject(p);
    }
    const bool moving = p.moving;
    Configure(p);
    if (moving && !p.body && !p.moving) {
      p.moving = true;
      RemoveObject(p);
      AddObject(p);
    }
    return;
  }
  if (!(desc == p.desc) || scale != p.scale) {
    p.desc = desc;
    p.scale = scale;
    BuildShape(p);
    if (p.body) {
      RebuildBody(*p.body);
      return;
    }
    p.object->setCollisionShape(p.shape.get());
    p.object->setWorldTransform(ObjectPose(p));
    world_->updateSingleAabb(p.object.get());
  }
  if (p.body) return;
  const int layer = p.owner->layer();
  const glm::vec3 pos = t.position();
  const glm::quat rot = t.rotation();
  const bool moved = pos != p.lastPos || rot != p.lastRot;
  if (moved) {
    p.lastPos = pos;
    p.lastRot = rot;
  }
  if (layer != p.layer || (moved && !p.moving)) {
    // First move of a static: from now on it counts as kinematic, so bodies it meets are
    // pushed and its trigger pairs are tested. Re-adding is the only way to refilter pairs.
    p.layer = layer;
    p.moving = p.moving || moved;
    RemoveObject(p);
    AddObject(p);
    return;
  }
  if (moved) {
    p.object->setWorldTransform(ObjectPose(p));
    world_->updateSingleAabb(p.object.get());
  }
}

// ---- bodies ----------------------------------------------------------------------------------

void BulletWorld::AddBody(Rigidbody& rb) {
  assert(!rb.proxy_ && "rigidbody added to the world twice");
  auto owned = std::make_unique<BodyProxy>();
  BodyProxy& b = *owned;
  b.rigidbody = &rb;
  b.owner = &rb.gameObject();
  b.handle = rb.Handle();
  b.slot = bodies_.size();
  rb.proxy_ = &b;
  bodies_.push_back(std::move(owned));
  // The colliders in the world on the body's own object, found through its components rather
  // than by walking every collider in the world.
  for (auto& component : b.owner->components()) {
    auto* c = dynamic_cast<Collider*>(component.get());
    ColliderProxy* p = c ? c->proxy_ : nullptr;
    if (!p || p->body) continue;
    if (p->trigger || p->controller) {
      // Its pairs are filtered by whether a body carries it: re-add so they are found again.
      p->attached = true;
      RemoveObject(*p);
      AddObject(*p);
      continue;
    }
    Renew(*p);
    RemoveObject(*p);
    AttachPart(*p, b);
  }
  RebuildBody(b);
}

void BulletWorld::RemoveBody(Rigidbody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  if (b->body) {
    rb.velocity_ = ToGlm(b->body->getLinearVelocity());
    rb.angularVelocity_ = ToGlm(b->body->getAngularVelocity());
  }
  RemoveBodyObject(*b);
  std::vector<ColliderProxy*> parts = b->parts;
  for (ColliderProxy* p : parts) {
    Renew(*p);
    DetachPart(*p);
  }
  rb.proxy_ = nullptr;
  // The move below frees the proxy: nothing after it may touch `b`.
  GameObject* owner = b->owner;
  const size_t slot = b->slot;
  assert(slot < bodies_.size() && bodies_[slot].get() == b && "body slot out of step");
  if (slot + 1 < bodies_.size()) {
    bodies_[slot] = std::move(bodies_.back());
    bodies_[slot]->slot = slot;
  }
  bodies_.pop_back();
  b = nullptr;
  for (auto& component : owner->components()) {
    auto* c = dynamic_cast<Collider*>(component.get());
    ColliderProxy* p = c ? c->proxy_ : nullptr;
    if (p && p->object && p->attached) {
      p->attached = c->attachedRigidbody() != nullptr && c->attachedRigidbody() != &rb;
      RemoveObject(*p);
      AddObject(*p);
    }
  }
  // The colliders stay in the world, now static at the body's last pose.
  for (ColliderProxy* p : parts) {
    p->lastPos = p->owner->transform().position();
    p->lastRot = p->owner->transform().rotation();
    AddObject(*p);
  }
}

void BulletWorld::AttachPart(ColliderProxy& p, BodyProxy& b) {
  p.body = &b;
  b.parts.push_back(&p);
}

void BulletWorld::DetachPart(ColliderProxy& p) {
  if (!p.body) return;
  std::erase(p.body->parts, &p);
  p.body = nullptr;
}

void BulletWorld::RemoveBodyObject(BodyProxy& b) {
  // Constraints hold the body by reference: they go before it does.
  if (b.body) DropJointsOf(b.body.get());
  if (b.body && b.inWorld) world_->removeRigidBody(b.body.get());
  b.inWorld = false;
  b.body.reset();
  b.compound.reset();
}

void BulletWorld::RebuildBody(BodyProxy& b) {
  Rigidbody& rb = *b.rigidbody;
  glm::vec3 v = rb.velocity_, w = rb.angularVelocity_;
  if (b.body) {
    v = ToGlm(b.body->getLinearVelocity());
    w = ToGlm(b.body->getAngularVelocity());
  }
  RemoveBodyObject(b);
  b.dirty = false;
  b.mass = rb.mass;
  b.kinematic = rb.isKinematic;
  b.gravity = rb.useGravity;
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.freezeRotation = rb.freezeRotation;
  b.layer = b.owner->layer();
  Transform& t = b.owner->transform();
  b.lastPos = t.position();
  b.lastRot = t.rotation();
  if (b.parts.empty()) return;

  b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts.size()));
  for (ColliderProxy* p : b.parts)
    b.compound->addChildShape(Pose(p->offset, glm::quat(1, 0, 0, 0)), p->shape.get());
  float mass = rb.mass;
  if (!(mass > 0.0f)) {
    Log::Warning(b.owner->Path() + ": Rigidbody mass must be above 0; using 1");
    mass = 1.0f;
  }
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic) b.compound->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0.0f : mass, nullptr,
                                                b.compound.get(), inertia);
  info.m_startWorldTransform = Pose(b.lastPos, b.lastRot);
  info.m_linearDamping = 1.0f - std::exp(-std::max(rb.drag, 0.0f));
  info.m_angularDamping = 1.0f - std::exp(-std::max(rb.angularDrag, 0.0f));
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b);
  b.body->setUserIndex(kBodyObject);
  if (b.kinematic) {
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.body->forceActivationState(DISABLE_DEACTIVATION);
  }
  if (b.freezeRotation) b.body->setAngularFactor(0.0f);
  if (!b.gravity) b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  world_->addRigidBody(b.body.get(), static_cast<int>(LayerMask::Bit(b.layer)),
                       static_cast<int>(layerMasks_[static_cast<size_t>(b.layer)]));
  if (!b.gravity) b.body->setGravity(btVector3(0, 0, 0));
  if (!b.kinematic) {
    b.body->setLinearVelocity(ToBt(v));
    b.body->setAngularVelocity(ToBt(w));
  }
  b.inWorld = true;
}

void BulletWorld::SyncBody(BodyProxy& b) {
  Rigidbody& rb = *b.rigidbody;
  if (b.dirty || rb.mass != b.mass || rb.isKinematic != b.kinematic || rb.useGravity != b.gravity ||
      rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
      rb.freezeRotation != b.freezeRotation || b.owner->layer() != b.layer) {
    RebuildBody(b);
    return;
  }
  if (!b.body) return;
  Transform& t = b.owner->transform();
  const glm::vec3 pos = t.position();
  const glm::quat rot = t.rotation();
  if (pos == b.lastPos && rot == b.lastRot) return;
  b.lastPos = pos;
  b.lastRot = rot;
  const btTransform pose = Pose(pos, rot);
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  if (!b.kinematic) b.body->activate(true);
  world_->updateSingleAabb(b.body.get());
}

// ---- sync and step ---------------------------------------------------------------------------

void BulletWorld::Refilter() {
  refilter_ = false;
  for (auto& p : colliders_)
    if (p->object) {
      RemoveObject(*p);
      AddObject(*p);
    }
  for (auto& b : bodies_) RebuildBody(*b);
}

void BulletWorld::Sync() {
  if (refilter_) Refilter();
  // Indexes, not iterators: a role change may rebuild a body but never adds or removes
  // proxies, so the vectors keep their size while we walk them.
  for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
  if (!joints_.empty()) SyncJoints();
}

void BulletWorld::Step(float dt) {
  Sync();
  // Filled during the step's dispatch by NearCallback, then completed from the manifolds.
  current_.clear();
  world_->stepSimulation(dt, 1, dt);
  for (auto& b : bodies_) {
    if (!b->body || b->kinematic || !b->body->isActive()) continue;
    const btTransform& pose = b->body->getWorldTransform();
    Transform& t = b->owner->transform();
    t.SetPosition(ToGlm(pose.getOrigin()));
    t.SetRotation(ToGlm(pose.getRotation()));
    b->lastPos = t.position();
    b->lastRot = t.rotation();
  }
  CollectTriggerPairs();
}

// ---- triggers --------------------------------------------------------------------------------

void BulletWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                               const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const ColliderProxy* p0 = ProxyOf(o0);
  const ColliderProxy* p1 = ProxyOf(o1);
  // Between two standalone colliders a trigger pair is all that is ever asked of the narrow
  // phase, and neither side responds to contacts. A one-off overlap test answers it without a
  // persistent manifold per pair: in a crowd those manifolds, touched every step, outgrow the
  // caches and made the step cost grow faster than the crowd. Pairs with a body keep the
  // manifold, which also tells which of its parts touched.
  if (!p0 || !p1 || !(p0->trigger || p1->trigger)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  if (!dispatcher.needsCollision(o0, o1)) return;
  BulletWorld& self = static_cast<Dispatcher&>(dispatcher).world;
  Overlap overlap;
  self.world_->contactPairTest(o0, o1, overlap);
  if (!overlap.touching) return;
  Pair pair01{p0->handle, p1->handle, p0->serial, p1->serial};
  if (Less(pair01.b, pair01.a)) pair01 = {p1->handle, p0->handle, p1->serial, p0->serial};
  self.current_.push_back(pair01);
}

void BulletWorld::CollectTriggerPairs() {
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const ColliderProxy* p0 = ProxyOf(o0);
    const ColliderProxy* p1 = ProxyOf(o1);
    if (!(p0 && p0->trigger) && !(p1 && p1->trigger)) continue;
    int touching = -1;
    for (int k = 0; k < m->getNumContacts(); ++k)
      if (m->getContactPoint(k).getDistance() <= 0.0f) {
        touching = k;
        break;
      }
    if (touching < 0) continue;
    const btManifoldPoint& pt = m->getContactPoint(touching);
    Collider* c0 = ColliderOf(o0, pt.m_index0);
    Collider* c1 = ColliderOf(o1, pt.m_index1);
    if (!c0 || !c1 || c0 == c1 || !c0->proxy_ || !c1->proxy_) continue;
    Pair pair{c0->Handle(), c1->Handle(), c0->proxy_->serial, c1->proxy_->serial};
    if (Less(pair.b, pair.a)) pair = {c1->Handle(), c0->Handle(), pair.sb, pair.sa};
    current_.push_back(pair);
  }
  auto order = [](const Pair& x, const Pair& y) {
    if (!(x.a == y.a)) return Less(x.a, y.a);
    if (!(x.b == y.b)) return Less(x.b, y.b);
    return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb;
  };
  std::sort(current_.begin(), current_.end(), order);
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
  // Both lists are sorted: one merge finds the new pairs in deterministic order.
  size_t j = 0;
  for (const Pair& p : current_) {
    while (j < previous_.size() && order(previous_[j], p)) ++j;
    if (j < previous_.size() && previous_[j] == p) continue;
    entries_.emplace_back(Ref<Collider>(static_cast<Collider*>(Object::Resolve(p.a))),
                          Ref<Collider>(static_cast<Collider*>(Object::Resolve(p.b))));
  }
  previous_.swap(current_);
  // The two lists take turns: let the spare one match the larger capacity now, so a peak in
  // overlaps costs one growth, not one per list in consecutive steps.
  if (current_.capacity() < previous_.capacity()) current_.reserve(previous_.capacity());
}

void BulletWorld::DeliverTriggerEntries() {
  if (entries_.empty()) return;
  delivering_.swap(entries_);
  if (entries_.capacity() < delivering_.capacity()) entries_.reserve(delivering_.capacity());
  auto deliver = [this](GameObject& to, Collider& other) {
    // Snapshot first: a callback may add components, which would move the vector under us.
    receivers_.clear();
    for (auto& c : to.components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers_.emplace_back(b);
    for (size_t i = 0; i < receivers_.size(); ++i) {
      Behaviour* b = receivers_[i].Get();
      if (b && b->isActiveAndEnabled()) b->OnTriggerEnter(other);
    }
  };
  for (size_t i = 0; i < delivering_.size(); ++i) {
    // An earlier callback may have switched either collider off; an entry needs both inside.
    Collider* a = delivering_[i].first.Get();
    Collider* b = delivering_[i].second.Get();
    if (!a || !b || !a->proxy_ || !b->proxy_) continue;
    deliver(a->gameObject(), *b);
    a = delivering_[i].first.Get();
    b = delivering_[i].second.Get();
    if (!a || !b || !a->proxy_ || !b->proxy_) continue;
    deliver(b->gameObject(), *a);
  }
  delivering_.clear();
}

// ---- layers ----------------------------------------------------------------------------------

void BulletWorld::SetLayerCollision(int a, int b, bool collide) {
  assert(a >= 0 && a < 32 && b >= 0 && b < 32 && "layers are 0..31");
  auto set = [this, collide](int x, int y) {
    uint32_t& m = layerMasks_[static_cast<size_t>(x)];
    const uint32_t bit = LayerMask::Bit(y);
    m = collide ? (m | bit) : (m & ~bit);
  };
  if (GetLayerCollision(a, b) == collide) return;
  set(a, b);
  set(b, a);
  refilter_ = true;
}

bool BulletWorld::GetLayerCollision(int a, int b) const {
  assert(a >= 0 && a < 32 && b >= 0 && b < 32 && "layers are 0..31");
  return (layerMasks_[static_cast<size_t>(a)] & LayerMask::Bit(b)) != 0;
}

}  // namespace eng
