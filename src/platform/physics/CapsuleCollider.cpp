/*
 * Copies the capsule's fields unchecked, so a height below twice the radius passes through
 * unchanged.
 */
#include "platform/physics/CapsuleCollider.h"

namespace eng {

ShapeDesc CapsuleCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = height;
  d.direction = direction;
  return d;
}

ENG_NO_OPS(CapsuleCollider)

}  // namespace eng
