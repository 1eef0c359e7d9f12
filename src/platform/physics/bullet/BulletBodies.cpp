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
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/Convert.h"

namespace eng {

using bt::Pose;
using bt::ToBt;
using bt::ToGlm;

BodyProxy* BulletWorld::BodyFor(const Collider& c) const {
  if (auto* rb = c.gameObject().GetComponent<Rigidbody>(); rb && rb->proxy_) return rb->proxy_;
  return nullptr;
}

void BulletWorld::Configure(ColliderProxy& p) {
  Collider& c = *p.collider;
  Transform& t = p.owner->transform();
  p.desc = c.Shape();
  p.trigger = !p.controller && c.isTrigger;
  p.layer = p.owner->layer();
  p.lastPos = t.position();
  p.lastRot = t.rotation();
  p.scale = p.controller ? glm::vec3(1.0f) : t.lossyScale();
  if (p.controller) {
    p.detect = static_cast<CharacterController&>(c).detectCollisions;
    p.reports = static_cast<CharacterController&>(c).reportsTriggers;
  }
  p.attached = c.attachedRigidbody() != nullptr;
  BuildShape(p);
  if (BodyProxy* b = p.trigger || p.controller ? nullptr : BodyFor(c)) {
    AttachPart(p, *b);
    RebuildBody(*b);
  } else {
    AddObject(p);
  }
}

void BulletWorld::Expect(Record kind) {
  // The lists of what is in the world get room for everything expected as well.
  auto room = [](auto& list, size_t expected) {
    if (list.capacity() < expected) list.reserve(2 * expected);
  };
  switch (kind) {
    case Record::Collider: {
      spareColliders_.Expect(colliders_.size(), [](ColliderProxy&) {});
      const size_t expected = spareColliders_.expected();
      room(colliders_, expected);
      room(changed_, expected);
      room(shapes_, expected);
      world_->Reserve(expected + spareBodies_.expected());
      // Room for a few overlaps per collider, taken while the scene is built: a crowd meeting
      // the player in the middle of a fight then finds the pair lists large enough. A crowd
      // packed around the player overlaps a dozen neighbours each, trigger and body.
      room(previous_, expected * 16);
      room(current_, expected * 16);
      room(entries_, expected * 8);
      room(delivering_, expected * 8);
      break;
    }
    case Record::Body:
      // A ragdoll's part is one collider, a monster's body a few.
      spareBodies_.Expect(bodies_.size(), [](BodyProxy& b) { b.parts.reserve(kPartsRoom); });
      room(bodies_, spareBodies_.expected());
      world_->Reserve(spareColliders_.expected() + spareBodies_.expected());
      break;
    case Record::Joint:
      spareJoints_.Expect(joints_.size(), [](JointProxy&) {});
      room(joints_, spareJoints_.expected());
      break;
  }
}

void BulletWorld::ExpectIn(Record kind, bool& counted) {
  if (counted) return;
  PhysicsWorld::Ensure().backend().Expect(kind);
  counted = true;
}

void BulletWorld::ForgetIn(Record kind, bool counted) {
  if (!counted) return;
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->backend().Forget(kind);
}

void BulletWorld::Forget(Record kind) {
  switch (kind) {
    case Record::Collider:
      spareColliders_.Forget();
      break;
    case Record::Body:
      spareBodies_.Forget();
      break;
    case Record::Joint:
      spareJoints_.Forget();
      break;
  }
}

void BulletWorld::AddCollider(Collider& c) {
  assert(!c.proxy_ && "collider added to the world twice");
  std::unique_ptr<ColliderProxy> owned = spareColliders_.Take();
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
  spareColliders_.Give(std::move(freed));
}

void BulletWorld::AddObject(ColliderProxy& p) {
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(p.shape.get());
  o->setWorldTransform(ObjectPose(p));
  o->setUserPointer(&p);
  o->setUserIndex(kColliderObject);
  int roles = p.trigger ? kRoleTrigger : 0;
  if ((p.controller && p.reports) || p.attached) roles |= kRoleActive;
  if (p.controller && !p.reports) roles |= kRoleSilent;
  if (p.controller || (p.trigger && !p.attached)) roles |= kRoleCrowd;
  o->setUserIndex2(roles);
  o->setUserIndex3(static_cast<int>(p.owner->Handle().index));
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
  p.boxCurrent = false;
}

void BulletWorld::UpdateBox(ColliderProxy& p) {
  btCollisionObject& o = *p.object;
  p.boxCurrent = true;
  if (!(p.controller || (p.trigger && !p.attached))) {
    world_->updateSingleAabb(&o);
  } else {
    // Bullet's updateSingleAabb for a crowd member, which is never a rigid body (so never
    // widened for continuous motion), its record found by its place: the member's object is
    // read only where its pose, shape and box live.
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    if (o.isStaticObject() || (hi - lo).length2() < btScalar(1e12)) {
      broadphase_->SetMemberAabb(o.getBroadphaseHandle(), lo, hi, p.crowdSlot, dispatcher_.get());
      return;
    }
    o.setActivationState(DISABLE_SIMULATION);
  }
  // Bullet refuses a box too large to be sane and takes the object out of the simulation
  // without telling the broadphase; a crowd member's record must still see its new pose.
  if (o.getActivationState() == DISABLE_SIMULATION) broadphase_->Replace(o.getBroadphaseHandle());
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
  SetPose(*p.object, ObjectPose(p));
  UpdateBox(p);
}

BulletWorld::Asked BulletWorld::Ask(const ColliderProxy& p) const {
  const Collider& c = *p.collider;
  const bool trigger = !p.controller && c.isTrigger;
  // Built in place: the shape's description is the costly part of every collider's check.
  return {trigger,
          p.controller ? static_cast<const CharacterController&>(c).detectCollisions : p.detect,
          !trigger && !p.controller && BodyFor(c) != nullptr, c.Shape(),
          p.controller ? glm::vec3(1.0f) : p.owner->transform().lossyScale()};
}

bool BulletWorld::RoleDiffers(const ColliderProxy& p, const Asked& a) {
  return a.trigger != p.trigger || a.detect != p.detect || a.wantsBody != (p.body != nullptr);
}

bool BulletWorld::Check(const ColliderProxy& p, Changed& c) const {
  const Asked a = Ask(p);
  c.reshaped = RoleDiffers(p, a) || !(a.desc == p.desc) || a.scale != p.scale;
  // A body's part moves with its body: where it stands is not asked.
  if (p.body) return c.reshaped;
  const Transform& t = p.owner->transform();
  c.layer = p.owner->layer();
  c.pos = t.position();
  c.rot = t.rotation();
  return c.reshaped || c.layer != p.layer || c.pos != p.lastPos || c.rot != p.lastRot;
}

void BulletWorld::SyncCollider(ColliderProxy& p, const Changed& changed) {
  if (changed.reshaped) {
    const Asked asked = Ask(p);
    if (RoleDiffers(p, asked)) {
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
    p.desc = asked.desc;
    p.scale = asked.scale;
    BuildShape(p);
    if (p.body) {
      RebuildBody(*p.body);
      return;
    }
    p.object->setCollisionShape(p.shape.get());
    SetPose(*p.object, ObjectPose(p));
    UpdateBox(p);
  }
  if (p.body) return;
  const bool moved = changed.pos != p.lastPos || changed.rot != p.lastRot;
  if (moved) {
    p.lastPos = changed.pos;
    p.lastRot = changed.rot;
  }
  if (changed.layer != p.layer || (moved && !p.moving)) {
    // First move of a static: from now on it counts as kinematic, so bodies it meets are
    // pushed and its trigger pairs are tested. Re-adding is the only way to refilter pairs.
    p.layer = changed.layer;
    p.moving = p.moving || moved;
    RemoveObject(p);
    AddObject(p);
    return;
  }
  if (moved) {
    SetPose(*p.object, ObjectPose(p));
    UpdateBox(p);
  }
}

void BulletWorld::AddBody(Rigidbody& rb) {
  assert(!rb.proxy_ && "rigidbody added to the world twice");
  std::unique_ptr<BodyProxy> owned = spareBodies_.Take();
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
  // Copied into a list kept for this: taking a ragdoll apart allocates nothing.
  parting_.assign(b->parts.begin(), b->parts.end());
  for (ColliderProxy* p : parting_) {
    Renew(*p);
    p->body = nullptr;
  }
  rb.proxy_ = nullptr;
  // The move below frees the proxy: nothing after it may touch `b`.
  GameObject* owner = b->owner;
  const size_t slot = b->slot;
  assert(slot < bodies_.size() && bodies_[slot].get() == b && "body slot out of step");
  std::unique_ptr<BodyProxy> freed = std::move(bodies_[slot]);
  if (slot + 1 < bodies_.size()) {
    bodies_[slot] = std::move(bodies_.back());
    bodies_[slot]->slot = slot;
  }
  bodies_.pop_back();
  b = nullptr;
  {
    std::vector<ColliderProxy*> room = std::move(freed->parts);
    *freed = BodyProxy();
    room.clear();
    freed->parts = std::move(room);
  }
  spareBodies_.Give(std::move(freed));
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
  for (ColliderProxy* p : parting_) {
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
  // Forces added since the last step are carried over too: a push followed at once by a role
  // change (a launch that turns gravity on after its explosion force) must still act.
  btVector3 force(0, 0, 0), torque(0, 0, 0);
  if (b.body) {
    v = ToGlm(b.body->getLinearVelocity());
    w = ToGlm(b.body->getAngularVelocity());
    if (!b.kinematic) {
      force = b.body->getTotalForce();
      torque = b.body->getTotalTorque();
    }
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
  b.body->setUserIndex2(kRoleActive | (b.kinematic ? 0 : kRoleDynamic));
  b.body->setUserIndex3(static_cast<int>(b.owner->Handle().index));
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
    b.body->applyCentralForce(force);
    b.body->applyTorque(torque);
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

}  // namespace eng
