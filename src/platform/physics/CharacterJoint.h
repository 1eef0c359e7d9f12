// Joins its object's Rigidbody to another body (or to a fixed point in the world) at an anchor,
// with the swing and twist limits of a shoulder or hip: what holds a ragdoll's parts together.
// The constraint lives while the joint is enabled and both bodies are in the world.
#pragma once

#include <glm/vec3.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {

class JointProxy;
class Rigidbody;

class CharacterJoint final : public Behaviour {
  ENG_COMPONENT(CharacterJoint)
 public:
  ~CharacterJoint() override;

  // Has the world ready a record for this joint, so entering later allocates nothing.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Whether Bullet holds the constraint now (both bodies are in the world with their shapes).
  bool isJoined() const;

  // Read when the constraint is made: when both bodies are in the world, and again each time
  // either body is rebuilt (a kinematic flag or mass changed), from the poses at that moment.
  Ref<Rigidbody> connectedBody;  // absent: joined to the world where the anchor is
  glm::vec3 anchor{0.0f};        // in this object's local space, metres
  glm::vec3 axis{1, 0, 0};       // twist axis in this object's local space
  float swingLimit = 45.0f;      // degrees either way off the axis; 0 or less: a free ball joint
  float twistLimit = 20.0f;      // degrees either way about the axis
  bool enableCollision = false;  // whether the two joined bodies collide with each other

 private:
  friend class BulletWorld;
  JointProxy* proxy_ = nullptr;  // owned by the world; null while not in it
  bool expected_ = false;        // counted by the world since Awake
};

}  // namespace eng
