/*
 * Copies the box's current local centre and size, unscaled, into a shape description.
 */
#include "platform/physics/BoxCollider.h"

namespace eng {

ShapeDesc BoxCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  d.center = center;
  d.size = size;
  return d;
}

ENG_NO_OPS(BoxCollider)

}  // namespace eng
