// The world's record of one Collider: its Bullet shape and, when it stands alone (static,
// trigger, controller), its own collision object. A collider that is part of a Rigidbody has
// no object of its own; the body's compound shape holds its shape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Object.h"
#include "platform/physics/ShapeDesc.h"

namespace eng {

class BodyProxy;
class Collider;
class GameObject;

// Tags in btCollisionObject::getUserIndex() so a Bullet object leads back to its owner.
enum ProxyKind : int { kColliderObject = 1, kBodyObject = 2 };
// Bits in getUserIndex2(), with the owner's handle index in getUserIndex3(): what the pair filter
// decides by, kept on the Bullet object itself. In a crowd the filter runs for every box overlap
// every step, and reading our records as well doubled the memory it touched. Crowd: a controller
// or a trigger no body carries, kept in the broadphase's crowd tree (CrowdBroadphase).
enum RoleBits : int {
  kRoleTrigger = 1,
  kRoleActive = 2,
  kRoleDynamic = 4,
  kRoleSilent = 8,
  kRoleCrowd = 16
};

// Sets an object's pose as setWorldTransform does but for its revision count, which nothing of
// ours or of Bullet's world reads and which lies on a cache line of the object that nothing
// else in a crowd's step touches.
inline void SetPose(btCollisionObject& o, const btTransform& pose) {
  o.getWorldTransform() = pose;
}

class ColliderProxy {
 public:
  // What every step's sync reads first, side by side: in a crowd the records of every collider
  // are walked each step and no longer fit a core's cache.
  Collider* collider = nullptr;
  GameObject* owner = nullptr;
  std::unique_ptr<btCollisionObject> object;  // standalone only
  BodyProxy* body = nullptr;                  // part of this body's compound
  glm::vec3 lastPos{0.0f};
  glm::quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
  int layer = 0;
  bool trigger = false;
  bool controller = false;
  bool moving = false;    // has moved since it entered the world (or is a controller)
  bool detect = true;     // controllers: detectCollisions
  bool reports = true;    // controllers: reportsTriggers
  bool attached = false;  // has a Rigidbody on its object or a parent
  bool inWorld = false;   // object added to the Bullet world
  // The broadphase holds the box Bullet's own update would give the object now: set by each
  // placement that updates it, false for a new object (whose first box is a little smaller).
  bool boxCurrent = false;
  ShapeDesc desc;
  glm::vec3 scale{1.0f};

  HandleId handle;  // the collider's, for deterministic ordering
  size_t slot = 0;  // index in the world's collider list, for removal without a search
  // Renewed whenever the collider (re)enters the world or changes role: trigger pairs carry
  // it, so a pair from before no longer matches and being inside again counts as entering.
  uint32_t serial = 0;
  uint32_t crowdSlot = 0;  // a crowd member's place in the broadphase's records
  glm::vec3 offset{0.0f};  // shape centre from the object's pivot, object axes, scaled
  // Shared by the colliders built alike (a crowd's capsules and spheres): every member's
  // placement and sweeps then read one shape, not one each scattered over the heap.
  std::shared_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionShape> childShape;  // the inner shape when `shape` wraps it
};

}  // namespace eng
