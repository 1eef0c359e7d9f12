// A box-shaped collider: walls, crates, hit volumes. Scaled by the object's lossy scale.
#pragma once

#include "platform/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
  ENG_COMPONENT(BoxCollider)
 public:
  ShapeDesc Shape() const override;

  glm::vec3 center{0.0f};  // local offset, metres
  glm::vec3 size{1.0f};    // full size, metres
};

}  // namespace eng
