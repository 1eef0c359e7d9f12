/*
 * Forwards each call to the current physics world, and PhysicsWorld::Ensure makes that world if
 * there is none yet. Gravity goes through PhysicsWorld itself, while layer rules and queries go
 * straight to its BulletWorld. The queries reduce their trigger choice to a bool that is true for
 * QueryTriggers::Collide, and pass the layer mask on unchanged.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace eng {

namespace {
// Ensure asserts that an Engine exists and adds a world to it when needed, so even a plain read
// such as GetLayerCollision can create one.
BulletWorld& World() {
  return PhysicsWorld::Ensure().backend();
}
}  // namespace

void Physics::SetLayerCollision(int a, int b, bool collide) {
  World().SetLayerCollision(a, b, collide);
}

bool Physics::GetLayerCollision(int a, int b) {
  return World().GetLayerCollision(a, b);
}

glm::vec3 Physics::gravity() {
  return PhysicsWorld::Ensure().gravity();
}

void Physics::SetGravity(const glm::vec3& g) {
  PhysicsWorld::Ensure().SetGravity(g);
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                          QueryTriggers triggers) {
  // One list per thread, kept between calls so that its capacity is reused. It must be cleared
  // first, because the answer is simply whether anything is in it afterwards.
  thread_local std::vector<Collider*> scratch;
  scratch.clear();
  World().OverlapSphere(center, radius, layerMask, triggers == QueryTriggers::Collide, scratch,
                        true);
  return !scratch.empty();
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              uint32_t layerMask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, out, layerMask, triggers);
  return out;
}

int Physics::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                           uint32_t layerMask, QueryTriggers triggers) {
  // Whatever the caller left in the list is dropped, so the returned count covers this query
  // alone. A caller that keeps its list also keeps the capacity.
  out.clear();
  World().OverlapSphere(center, radius, layerMask, triggers == QueryTriggers::Collide, out, false);
  return static_cast<int>(out.size());
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, uint32_t layerMask, QueryTriggers triggers) {
  return World().Raycast(origin, direction, maxDistance, layerMask,
                         triggers == QueryTriggers::Collide, hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
  // The hit details are thrown away; going through the fuller overload keeps both answers the
  // same.
  RaycastHit hit;
  return Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                         RaycastHit& hit, float maxDistance, uint32_t layerMask,
                         QueryTriggers triggers) {
  return World().SphereCast(origin, radius, direction, maxDistance, layerMask,
                            triggers == QueryTriggers::Collide, hit);
}

}  // namespace eng
