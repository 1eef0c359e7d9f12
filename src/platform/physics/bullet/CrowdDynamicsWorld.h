// Bullet's dynamics world, with the crowd (controllers and the triggers no body carries) left out
// of the passes Bullet makes over every object each step. A crowd member is never a rigid body
// nor part of an island, and its box is set wherever it is placed, so those passes only read and
// rewrite its object: in a crowd of hundreds that was a cache miss for every member every step.
// Every other object is taken in the order Bullet keeps, so each step is exactly Bullet's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace eng {

class CrowdDynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  CrowdDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                     btConstraintSolver* solver, btCollisionConfiguration* config);

  void addCollisionObject(btCollisionObject* o, int group, int mask) override;
  using btDiscreteDynamicsWorld::addCollisionObject;
  void removeCollisionObject(btCollisionObject* o) override;
  void removeRigidBody(btRigidBody* body) override;
  // A crowd member's box is Bullet's once it was placed: only the rest and the new members
  // (whose first box Bullet makes without the contact threshold) are updated.
  void updateAabbs() override;

  // Room for this many objects in the world, taken while the scene is built: Bullet's own list
  // grows outside the game's heap, ours would grow in the middle of a fight.
  void Reserve(size_t objects);

  // Whether an object belongs to the crowd (decided as it enters the world).
  static bool InCrowd(const btCollisionObject* o);

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  class Islands;
  // Every object outside the crowd, in the world's order.
  const std::vector<btCollisionObject*>& Rest();
  // Bullet takes an object out by moving the last one into its place; the flags follow suit.
  void Forget(btCollisionObject* o);

  std::vector<uint8_t> crowd_;  // by place in the world's list: 1 for a crowd member
  std::vector<btCollisionObject*> rest_;
  bool restStale_ = false;   // the rest's order changed: rest_ is made again from crowd_
  bool crowdAdded_ = false;  // a member entered since the last box update
};

}  // namespace eng
