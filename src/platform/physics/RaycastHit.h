// What a ray or sphere cast found. `collider` is valid for the current frame only: keep a
// Ref to it (or to its object) if the hit must outlive the frame.
#pragma once

#include <glm/vec3.hpp>

namespace eng {

class Collider;

struct RaycastHit {
  glm::vec3 point{0.0f};   // world position of the hit
  glm::vec3 normal{0.0f};  // world surface normal at the hit, unit length
  float distance = 0.0f;   // metres from the origin along the direction
  Collider* collider = nullptr;
};

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

}  // namespace eng
