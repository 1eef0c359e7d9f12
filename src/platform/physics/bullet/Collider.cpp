/*
 * Registers a collider with the physics world when enabled and takes it out when disabled or
 * destroyed, with a non-null proxy_ guarding against doing either twice; the queries read that
 * record or the object's parents.
 */
#include "platform/physics/Collider.h"

#include "platform/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletWorld.h"
#include "platform/physics/bullet/Convert.h"

namespace eng {

Collider::~Collider() {
  if (proxy_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->backend().RemoveCollider(*this);
  BulletWorld::ForgetIn(BulletWorld::Record::Collider, expected_);
}

void Collider::Awake() {
  BulletWorld::ExpectIn(BulletWorld::Record::Collider, expected_);
}

void Collider::OnEnable() {
  if (!proxy_) PhysicsWorld::Ensure().backend().AddCollider(*this);
}

void Collider::OnDisable() {
  if (proxy_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->backend().RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The search starts at the collider's own object, so the nearest body upwards wins.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* rb = o->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  Bounds b;
  // Without a record there is no shape to measure, so the default Bounds goes back.
  if (!proxy_) return b;
  btVector3 lo, hi;
  if (proxy_->object) {
    proxy_->object->getCollisionShape()->getAabb(proxy_->object->getWorldTransform(), lo, hi);
  } else {
    const glm::vec3 pos = gameObject().transform().position();
    const glm::quat rot = gameObject().transform().rotation();
    // The offset is in object axes, so it is turned first: (1,0,0) under 90 degrees about z adds
    // (0,1,0).
    proxy_->shape->getAabb(bt::Pose(pos + rot * proxy_->offset, rot), lo, hi);
  }
  b.min = bt::ToGlm(lo);
  b.max = bt::ToGlm(hi);
  return b;
}

ENG_NO_OPS(Collider)

}  // namespace eng
