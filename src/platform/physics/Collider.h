// Base of every shape that takes part in physics. Without a Rigidbody on its object it is
// static and follows its transform; with one it is part of that body. It exists in the world
// only while it is active and enabled; switching it off and on inside a trigger enters again.
#pragma once

#include "platform/Behaviour.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ShapeDesc.h"

namespace eng {

class ColliderProxy;
class Rigidbody;

class Collider : public Behaviour {
  ENG_COMPONENT(Collider)
 public:
  ~Collider() override;

  // Has the world ready a record for this collider, so entering later allocates nothing.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The body this collider belongs to: a Rigidbody on its own object or the nearest parent.
  // Valid for the current frame only.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape as the world sees it now; empty when not in the world.
  Bounds bounds() const;

  bool isTrigger = false;  // overlaps report OnTriggerEnter instead of blocking

  // The shape in local space; each concrete collider gives its fields here. Not named
  // Describe: that is the state document's hook on every component.
  virtual ShapeDesc Shape() const = 0;

 protected:
  Collider() = default;

  friend class PhysicsWorld;
  friend class BulletWorld;
  ColliderProxy* proxy_ = nullptr;  // owned by the world; null while not in it
  bool expected_ = false;           // counted by the world since Awake
};

}  // namespace eng
