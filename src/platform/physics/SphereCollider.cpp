#include "platform/physics/SphereCollider.h"

namespace eng {

ShapeDesc SphereCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.center = center;
  d.radius = radius;
  return d;
}

ENG_NO_OPS(SphereCollider)

}  // namespace eng
