#include "platform/physics/PlaneCollider.h"

namespace eng {

ShapeDesc PlaneCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Plane;
  return d;
}

const OpTable& PlaneCollider::Ops() const {
  static const OpTable table;
  return table;
}

}  // namespace eng
