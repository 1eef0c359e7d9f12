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
#include "platform/physics/bullet/BulletDispatcher.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/CrowdBroadphase.h"

namespace eng {

using bt::Pose;
using bt::ToBt;
using bt::ToGlm;

namespace {

// The roles of RoleBits: trigger; active, a body, part of one, or a controller (what can report
// triggers); dynamic, a simulated body; silent, a controller that enters no trigger.
struct ObjectInfo {
  int owner = 0;  // the owner's handle index; 0 for a Bullet object not of ours
  int roles = 0;
  bool trigger() const { return roles & kRoleTrigger; }
  bool active() const { return roles & kRoleActive; }
  bool dynamic() const { return roles & kRoleDynamic; }
  bool silent() const { return roles & kRoleSilent; }
};

ObjectInfo InfoOf(const btCollisionObject* o) {
  const int kind = o->getUserIndex();
  if (kind != kColliderObject && kind != kBodyObject) return {};
  return {o->getUserIndex3(), o->getUserIndex2()};
}

// Decides which broadphase pairs reach the narrow phase. Controllers resolve their own contacts
// by sweeping, so a solid pair needs contacts only when a simulated body must respond to it.
// A trigger pair needs a body or a controller on one side: two bare colliders (a trigger and
// the ground, two triggers carried by characters) never report, since nothing on either side
// moves of its own accord to make the contact mean something. Without this, every character pays
// narrow-phase tests against each neighbour and the ground every step.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const ObjectInfo a = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ObjectInfo b = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (a.owner == b.owner) return false;
    if (a.trigger() || b.trigger()) return !a.silent() && !b.silent() && (a.active() || b.active());
    return a.dynamic() || b.dynamic();
  }
};

}  // namespace

BulletWorld::BulletWorld() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<BulletDispatcher>(config_.get(), *this);
  dispatcher_->setNearCallback(&BulletWorld::NearCallback);
  broadphase_ = std::make_unique<CrowdBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<CrowdDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                config_.get());
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Statics and controllers update their boxes themselves when they move; recomputing every
  // box every step would cost as much as the rest of the step in a crowd.
  world_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<PairFilter>();
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  layerMasks_.fill(LayerMask::kAll);
  parting_.reserve(kPartingRoom);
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
  if (o->getUserIndex() == kColliderObject)
    return static_cast<const ColliderProxy*>(o->getUserPointer())->owner;
  if (o->getUserIndex() == kBodyObject)
    return static_cast<const BodyProxy*>(o->getUserPointer())->owner;
  return nullptr;
}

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
  // Which colliders changed is read from the last to the first, and they are then brought up to
  // date from the first to the last, the order every result was made in (no collider's update
  // changes what another's check reads). The frame has just walked the objects from the first
  // to the last: read backwards, the check finds most of what it reads still in the cache, and
  // the updates start on what it read last.
  changed_.resize(std::max(changed_.size(), size_t{1}));
  size_t count = 0;
  for (size_t i = colliders_.size(); i-- > 0;) {
    Changed& c = changed_[count];
    if (!Check(*colliders_[i], c)) continue;
    c.slot = i;
    if (++count == changed_.size()) changed_.resize(2 * count);
  }
  while (count-- > 0) SyncCollider(*colliders_[changed_[count].slot], changed_[count]);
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
  CrowdTriggerPairs();
  CollectTriggerPairs();
}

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
