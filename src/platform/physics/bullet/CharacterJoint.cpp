/*
 * Ties a joint's enabled state and lifetime to the physics backend, with proxy_ guarding against
 * adding twice or removing what was not added.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace eng {

CharacterJoint::~CharacterJoint() {
  if (proxy_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->backend().RemoveJoint(*this);
  // Outside the proxy_ check because Awake's ExpectIn does not depend on the joint being enabled.
  BulletWorld::ForgetIn(BulletWorld::Record::Joint, expected_);
}

void CharacterJoint::Awake() {
  BulletWorld::ExpectIn(BulletWorld::Record::Joint, expected_);
}

void CharacterJoint::OnEnable() {
  if (!proxy_) PhysicsWorld::Ensure().backend().AddJoint(*this);
}

void CharacterJoint::OnDisable() {
  if (proxy_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->backend().RemoveJoint(*this);
}

bool CharacterJoint::isJoined() const {
  // A proxy may hold no constraint, so proxy_ alone is not enough.
  return proxy_ && proxy_->constraint;
}

ENG_NO_OPS(CharacterJoint)

}  // namespace eng
