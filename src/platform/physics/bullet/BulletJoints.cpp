// BulletWorld's joints: the record of each enabled CharacterJoint and the Bullet constraint
// made for it whenever both of its bodies are live.
#include <algorithm>
#include <cassert>

#include <glm/gtx/quaternion.hpp>

#include "platform/GameObject.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletWorld.h"
#include "platform/physics/bullet/Convert.h"

namespace eng {

using bt::Pose;
using bt::ToBt;

void BulletWorld::AddJoint(CharacterJoint& j) {
  assert(!j.proxy_ && "joint added to the world twice");
  std::unique_ptr<JointProxy> owned = spareJoints_.Take();
  owned->joint = &j;
  owned->slot = joints_.size();
  j.proxy_ = owned.get();
  joints_.push_back(std::move(owned));
  // Built at the next sync, when the bodies added in the same frame are in the world too.
}

void BulletWorld::RemoveJoint(CharacterJoint& j) {
  JointProxy* p = j.proxy_;
  if (!p) return;
  DropJoint(*p);
  j.proxy_ = nullptr;
  const size_t slot = p->slot;
  assert(slot < joints_.size() && joints_[slot].get() == p && "joint slot out of step");
  std::unique_ptr<JointProxy> freed = std::move(joints_[slot]);
  if (slot + 1 < joints_.size()) {
    joints_[slot] = std::move(joints_.back());
    joints_[slot]->slot = slot;
  }
  joints_.pop_back();
  *freed = JointProxy();
  spareJoints_.Give(std::move(freed));
}

void BulletWorld::DropJoint(JointProxy& j) {
  if (j.constraint) world_->removeConstraint(j.constraint.get());
  j.constraint.reset();
  j.a = j.b = nullptr;
}

void BulletWorld::DropJointsOf(const btRigidBody* body) {
  for (auto& j : joints_)
    if (j->constraint && (j->a == body || j->b == body)) DropJoint(*j);
}

void BulletWorld::SyncJoints() {
  auto live = [](Rigidbody* rb) -> btRigidBody* {
    BodyProxy* p = rb ? rb->proxy_ : nullptr;
    return p && p->body && p->inWorld ? p->body.get() : nullptr;
  };
  for (auto& j : joints_) {
    CharacterJoint& joint = *j->joint;
    btRigidBody* a = live(joint.gameObject().GetComponent<Rigidbody>());
    Rigidbody* other = joint.connectedBody.Get();
    btRigidBody* b = live(other);
    const bool ready = a && (b || !other) && a != b;
    if (j->constraint && (!ready || j->a != a || j->b != b)) DropJoint(*j);
    if (!j->constraint && ready) BuildJoint(*j, a, b);
  }
}

void BulletWorld::BuildJoint(JointProxy& j, btRigidBody* a, btRigidBody* b) {
  const CharacterJoint& joint = *j.joint;
  const glm::vec3 scale = joint.gameObject().transform().lossyScale();
  glm::vec3 axis = joint.axis;
  if (glm::length(axis) < 1e-6f) axis = glm::vec3(1, 0, 0);
  // Bullet twists about the frame's x axis; the frame turns x onto the joint's axis.
  const glm::quat turn = glm::rotation(glm::vec3(1, 0, 0), glm::normalize(axis));
  const btTransform frameA = Pose(joint.anchor * scale, turn);
  // The other side's frame is where the anchor sits now, seen from that body.
  const btTransform world = a->getWorldTransform() * frameA;
  const btTransform frameB = b ? b->getWorldTransform().inverse() * world : world;
  const float swing = glm::radians(std::clamp(joint.swingLimit, 0.0f, 180.0f));
  const float twist = glm::radians(std::clamp(joint.twistLimit, 0.0f, 180.0f));
  if (joint.swingLimit <= 0.0f) {
    if (b)
      j.constraint =
          std::make_unique<btPoint2PointConstraint>(*a, *b, frameA.getOrigin(), frameB.getOrigin());
    else
      j.constraint = std::make_unique<btPoint2PointConstraint>(*a, frameA.getOrigin());
  } else {
    std::unique_ptr<btConeTwistConstraint> cone =
        b ? std::make_unique<btConeTwistConstraint>(*a, *b, frameA, frameB)
          : std::make_unique<btConeTwistConstraint>(*a, frameA);
    cone->setLimit(swing, swing, twist);
    j.constraint = std::move(cone);
  }
  j.a = a;
  j.b = b;
  world_->addConstraint(j.constraint.get(), !joint.enableCollision);
  // A sleeping body would not feel the joint until something woke it.
  a->activate(true);
  if (b) b->activate(true);
}

}  // namespace eng
