// The game's entry to the physics world: the layer collision matrix and the scene queries.
// Every call works on the current engine's PhysicsWorld, installing one if none exists yet.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace eng {

class Collider;

class Physics {
 public:
  // The matrix is symmetric and starts with every pair colliding. A change reaches pairs that
  // already overlap at the next step (their contacts are dropped, no exit is reported).
  static void SetLayerCollision(int a, int b, bool collide);
  static bool GetLayerCollision(int a, int b);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
    SetLayerCollision(a, b, !ignore);
  }

  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& g);  // m/s^2, default (0, -9.81, 0)

  // Queries are narrow phase (shapes, not boxes) and see the transforms as they are now, also
  // objects moved earlier in this frame. Colliders of inactive objects are not in the world.
  static bool CheckSphere(const glm::vec3& center, float radius,
                          uint32_t layerMask = LayerMask::kAll,
                          QueryTriggers triggers = QueryTriggers::Ignore);
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                              uint32_t layerMask = LayerMask::kAll,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
  // Fills `out` (cleared first) and returns its size; reuses its storage, so a caller that
  // keeps the vector makes no allocation per query. Results are sorted by object creation.
  static int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                           uint32_t layerMask = LayerMask::kAll,
                           QueryTriggers triggers = QueryTriggers::Ignore);
  // Nearest hit along `direction` (need not be normalised) within maxDistance metres. A ray
  // starting inside a shape does not hit that shape.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, uint32_t layerMask = LayerMask::kAll,
                      QueryTriggers triggers = QueryTriggers::Ignore);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = 1e6f,
                      uint32_t layerMask = LayerMask::kAll,
                      QueryTriggers triggers = QueryTriggers::Ignore);
  // Sweeps a sphere; hits shapes the sphere already overlaps at the start only if they are
  // entered further along the direction.
  static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                         RaycastHit& hit, float maxDistance, uint32_t layerMask = LayerMask::kAll,
                         QueryTriggers triggers = QueryTriggers::Ignore);
};

}  // namespace eng
