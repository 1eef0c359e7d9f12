// The world's record of one Rigidbody: the btRigidBody, its compound of the colliders on the
// same object, and the settings last applied, so field edits are noticed at the next sync.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Object.h"

namespace eng {

class ColliderProxy;
class GameObject;
class Rigidbody;

class BodyProxy {
 public:
  Rigidbody* rigidbody = nullptr;
  GameObject* owner = nullptr;
  HandleId handle;
  size_t slot = 0;  // index in the world's body list, for removal without a search
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderProxy*> parts;  // in the compound's child order
  glm::vec3 lastPos{0.0f};
  glm::quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
  float mass = 1.0f;
  bool kinematic = false;
  bool gravity = true;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  bool freezeRotation = false;
  int layer = 0;
  bool dirty = true;  // parts changed: rebuild the compound and mass properties
  bool inWorld = false;
};

}  // namespace eng
