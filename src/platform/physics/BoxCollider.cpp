#include "platform/physics/BoxCollider.h"

namespace eng {

ShapeDesc BoxCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  d.center = center;
  d.size = size;
  return d;
}

const OpTable& BoxCollider::Ops() const {
  static const OpTable table;
  return table;
}

}  // namespace eng
