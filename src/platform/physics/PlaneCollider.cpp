/*
 * Sets only the plane kind; the other fields keep ShapeDesc's defaults.
 */
#include "platform/physics/PlaneCollider.h"

namespace eng {

ShapeDesc PlaneCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeKind::Plane;
  return d;
}

ENG_NO_OPS(PlaneCollider)

}  // namespace eng
