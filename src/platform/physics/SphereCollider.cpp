#include "platform/physics/SphereCollider.h"

namespace eng {

ShapeDesc SphereCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.center = center;
  d.radius = radius;
  return d;
}

const OpTable& SphereCollider::Ops() const {
  static const OpTable table;
  return table;
}

}  // namespace eng
