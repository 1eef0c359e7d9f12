// Our own kinematic capsule that moves by displacement: it recovers from penetration, sweeps
// and slides along obstacles, climbs steps, refuses steep slopes and snaps down to the ground.
// Bullet's stock controller is unmaintained and misbehaves in corners and on slopes.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace eng {

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags bit) {
  return (flags & bit) != CollisionFlags::None;
}

class CharacterController final : public Collider {
  ENG_COMPONENT(CharacterController)
 public:
  ShapeDesc Shape() const override;

  // Moves the object's transform by `motion` (metres, world space) at once, stopping at and
  // sliding along static and kinematic colliders and other controllers on layers that collide
  // with this object's layer. Triggers do not block, but the capsule counts for trigger
  // entry. Motions shorter than minMoveDistance are dropped. Outside the world (inactive or
  // disabled) it does nothing and returns None.
  CollisionFlags Move(const glm::vec3& motion);

  // Ground contact after the last Move.
  bool isGrounded() const { return grounded_; }
  CollisionFlags collisionFlags() const { return flags_; }
  // Displacement of the last Move divided by Time::deltaTime; zero when the time is 0.
  glm::vec3 velocity() const { return velocity_; }

  float radius = 0.5f;             // metres
  float height = 2.0f;             // metres, caps included
  glm::vec3 center{0, 1, 0};       // local offset of the capsule's middle, metres
  float skinWidth = 0.08f;         // gap kept to obstacles, metres
  float stepOffset = 0.3f;         // highest step climbed, metres
  float slopeLimit = 45.0f;        // steepest walkable slope, degrees
  float minMoveDistance = 0.001f;  // shorter motions are dropped, metres
  bool detectCollisions = true;    // false: other bodies and controllers pass through it
  // false: the capsule enters no trigger. For an object whose own box already stands for it in
  // triggers (a small enemy's launchable body), so a hit volume meets it once, not twice.
  bool reportsTriggers = true;

 private:
  bool grounded_ = false;
  float groundHeight_ = 0.0f;  // world height of the last ground contact, metres
  CollisionFlags flags_ = CollisionFlags::None;
  glm::vec3 velocity_{0.0f};
};

}  // namespace eng
