/*
 * Reports the sphere's current center and radius as a fresh, unscaled description.
 */
#include "platform/physics/SphereCollider.h"

namespace eng {

ShapeDesc SphereCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.center = center;
  d.radius = radius;
  return d;
}

ENG_NO_OPS(SphereCollider)

}  // namespace eng
