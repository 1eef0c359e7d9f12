// A capsule-shaped collider: bodies and limbs. Height is end to end including the caps; a
// height below twice the radius gives a sphere.
#pragma once

#include "platform/physics/Collider.h"

namespace eng {

class CapsuleCollider final : public Collider {
  ENG_COMPONENT(CapsuleCollider)
 public:
  ShapeDesc Shape() const override;

  glm::vec3 center{0.0f};  // local offset, metres
  float radius = 0.5f;     // metres
  float height = 2.0f;     // metres, caps included
  int direction = 1;       // axis: 0 X, 1 Y (default), 2 Z
};

}  // namespace eng
