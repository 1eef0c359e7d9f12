// An infinite static ground plane through the object's position, facing its local up. Cheap
// and exact for flat arenas; use TerrainCollider for hills.
#pragma once

#include "platform/physics/Collider.h"

namespace eng {

class PlaneCollider final : public Collider {
  ENG_COMPONENT(PlaneCollider)
 public:
  ShapeDesc Shape() const override;
};

}  // namespace eng
