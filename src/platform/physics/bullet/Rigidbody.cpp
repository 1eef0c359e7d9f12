/*
 * Gives a game object a body in the physics world. proxy_ links it to the world's record: OnEnable
 * asks for one, OnDisable and the destructor give it up, and the calls between reach the Bullet
 * body through Live. Without a live body the velocity getters fall back to the stored values and
 * position() to the transform, while forces, torques, waking and sleeping do nothing.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletWorld.h"
#include "platform/physics/bullet/Convert.h"

namespace eng {

using bt::ToBt;
using bt::ToGlm;

namespace {
// The live Bullet body, or null while out of the world or without colliders.
btRigidBody* Live(BodyProxy* p) {
  return p && p->body && p->inWorld ? p->body.get() : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() {
  // Current is used rather than Ensure, so that a component outliving the world does not create a
  // new one just to leave it.
  if (proxy_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->backend().RemoveBody(*this);
  // Pairs with ExpectIn in Awake; both are handed the same expected_.
  BulletWorld::ForgetIn(BulletWorld::Record::Body, expected_);
}

void Rigidbody::Awake() {
  BulletWorld::ExpectIn(BulletWorld::Record::Body, expected_);
}

void Rigidbody::OnEnable() {
  if (!proxy_) PhysicsWorld::Ensure().backend().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (proxy_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->backend().RemoveBody(*this);
}

glm::vec3 Rigidbody::velocity() const {
  if (btRigidBody* b = Live(proxy_)) return ToGlm(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  // Stored even without a live body, so velocity() can return it until there is one. A live
  // kinematic body is not touched.
  velocity_ = v;
  if (btRigidBody* b = Live(proxy_); b && !proxy_->kinematic) {
    // Bullet does not move a sleeping body, so it has to be woken for the new velocity to show.
    b->activate(true);
    b->setLinearVelocity(ToBt(v));
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = Live(proxy_)) return ToGlm(b->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  angularVelocity_ = w;
  if (btRigidBody* b = Live(proxy_); b && !proxy_->kinematic) {
    b->activate(true);
    b->setAngularVelocity(ToBt(w));
  }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!proxy_ || isKinematic) return;
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->backend().SyncBody(*proxy_);
  // Looked up after the sync, so that the force goes to the body as SyncBody leaves it.
  btRigidBody* b = Live(proxy_);
  if (!b) return;
  b->activate(true);
  const btVector3 f = ToBt(force);
  // The first two modes add to the force Bullet applies over its step; the last two change the
  // velocity at once. Acceleration is multiplied by the mass to cancel Bullet's division by it: 2
  // m/s² on 10 kg becomes a force of 20.
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      b->applyCentralForce(f * proxy_->mass);
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      b->setLinearVelocity(b->getLinearVelocity() + f);
      break;
  }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  btRigidBody* b = Live(proxy_);
  if (!b || proxy_->kinematic) return;
  b->activate(true);
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      b->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      b->applyTorque(t * proxy_->mass);
      break;
    case ForceMode::Impulse:
      b->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      // Added straight to the spin, in radians per second, so neither mass nor inertia plays a
      // part.
      b->setAngularVelocity(b->getAngularVelocity() + t);
      break;
  }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  const glm::vec3 centre = this->position();
  const float distance = glm::length(centre - position);
  if (radius > 0.0f && distance > radius) return;
  // The push fades linearly with distance: at 4 m in a 10 m radius it is 0.6 of the force. A
  // radius of zero or less means no limit and no fading.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Only the direction uses the lowered point; the falloff keeps the true distance. For a body 3 m
  // to the side and a modifier of 4, the push points along (3, 4) / 5, so 0.6 sideways and 0.8 up.
  glm::vec3 dir = centre - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
  const float len = glm::length(dir);
  // At the very centre there is no direction to push in; straight up is what players expect.
  dir = len > 1e-6f ? dir / len : glm::vec3(0, 1, 0);
  AddForce(dir * (force * falloff), mode);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = Live(proxy_)) b->activate(true);
}

void Rigidbody::Sleep() {
  if (btRigidBody* b = Live(proxy_); b && !proxy_->kinematic) {
    // Both velocities are cleared before the state changes, or the body would carry on with its
    // old motion when next woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
  }
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = Live(proxy_);
  // A body that is not live counts as awake.
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

glm::vec3 Rigidbody::position() const {
  if (btRigidBody* b = Live(proxy_)) return ToGlm(b->getWorldTransform().getOrigin());
  return gameObject().transform().position();
}

ENG_NO_OPS(Rigidbody)

}  // namespace eng
