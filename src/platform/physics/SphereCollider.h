// A sphere-shaped collider: trigger radii, balls, hit volumes. A non-uniform scale uses its
// largest axis, so the sphere stays a sphere.
#pragma once

#include "platform/physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
  ENG_COMPONENT(SphereCollider)
 public:
  ShapeDesc Shape() const override;

  glm::vec3 center{0.0f};  // local offset, metres
  float radius = 0.5f;     // metres
};

}  // namespace eng
