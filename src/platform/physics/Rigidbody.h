// A body the simulation moves (dynamic) or that follows its transform and pushes others
// (kinematic). Its shape is the colliders on its own object; a body without one is inert.
// Dynamic bodies write their pose back to the transform after every fixed step.
#pragma once

#include <glm/vec3.hpp>

#include "platform/Behaviour.h"

namespace eng {

class BodyProxy;

enum class ForceMode {
  Force,           // newtons, applied over the next fixed step
  Impulse,         // newton seconds, at once
  VelocityChange,  // metres per second, at once, mass ignored
  Acceleration,    // metres per second squared over the next fixed step, mass ignored
};

class Rigidbody final : public Behaviour {
  ENG_COMPONENT(Rigidbody)
 public:
  ~Rigidbody() override;

  // Has the world ready a record for this body, so entering later allocates nothing.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  glm::vec3 velocity() const;  // m/s
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;  // rad/s
  void SetAngularVelocity(const glm::vec3& w);

  // Every push wakes a sleeping body first; pushes on a kinematic body are ignored.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `position` with `force` at the centre, falling off linearly to 0 at
  // `radius` (a radius of 0 does not fall off). The direction runs from the explosion point,
  // lowered by upwardsModifier metres, to the body's centre. Bodies outside are untouched.
  void AddExplosionForce(float force, const glm::vec3& position, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
  void WakeUp();
  void Sleep();
  bool IsSleeping() const;

  // The world's centre of the body (its object's position).
  glm::vec3 position() const;

  float mass = 1.0f;          // kg; 0 or less is refused at the next step with a warning
  bool isKinematic = false;   // follows the transform instead of being simulated
  bool useGravity = true;     //
  float drag = 0.0f;          // linear damping per second, 0 none
  float angularDrag = 0.05f;  // angular damping per second
  bool freezeRotation = false;

 private:
  friend class PhysicsWorld;
  friend class BulletWorld;
  BodyProxy* proxy_ = nullptr;  // owned by the world; null while not in it
  bool expected_ = false;       // counted by the world since Awake
  glm::vec3 velocity_{0.0f};    // kept while the body is out of the world
  glm::vec3 angularVelocity_{0.0f};
};

}  // namespace eng
