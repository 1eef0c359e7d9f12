#include "platform/physics/bullet/CrowdDynamicsWorld.h"

#include <cassert>
#include <new>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/physics/bullet/BulletWorld.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/CrowdBroadphase.h"

namespace eng {

// Bullet's island bookkeeping over the rest alone. A crowd member is static or kinematic, so
// Bullet's own passes give it no island and only reset its island tag (-1), its companion (a
// negative one, which the solver reads as "not one of its bodies") and its hit fraction (1),
// values it keeps from its construction on when left alone.
class CrowdDynamicsWorld::Islands final : public btSimulationIslandManager {
 public:
  explicit Islands(CrowdDynamicsWorld& world) : world_(world) {}

  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    int index = 0;
    for (btCollisionObject* o : world_.Rest()) {
      if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
      o->setCompanionId(-1);
      o->setHitFraction(1.0f);
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
  }

  void storeIslandActivationState(btCollisionWorld*) override {
    int index = 0;
    for (btCollisionObject* o : world_.Rest()) {
      if (o->isStaticOrKinematicObject()) {
        o->setIslandTag(-1);
        o->setCompanionId(-2);
        continue;
      }
      o->setIslandTag(getUnionFind().find(index));
      // Where the island's bodies are found again: their place in the world's whole list.
      getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
      o->setCompanionId(-1);
      ++index;
    }
  }

 private:
  CrowdDynamicsWorld& world_;
};

CrowdDynamicsWorld::CrowdDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                       btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  // Bullet's own manager goes as its destructor would free it; ours is freed the same way.
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  m_islandManager = new (btAlignedAlloc(sizeof(Islands), 16)) Islands(*this);
  m_ownsIslandManager = true;
}

bool CrowdDynamicsWorld::InCrowd(const btCollisionObject* o) {
  return o->getUserIndex() == kColliderObject && (o->getUserIndex2() & kRoleCrowd);
}

void CrowdDynamicsWorld::Reserve(size_t objects) {
  if (crowd_.capacity() < objects) crowd_.reserve(2 * objects);
  if (rest_.capacity() < crowd_.capacity()) rest_.reserve(crowd_.capacity());
}

void CrowdDynamicsWorld::addCollisionObject(btCollisionObject* o, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
  // Beyond what was reserved, grown with Bullet's own list.
  Reserve(static_cast<size_t>(m_collisionObjects.capacity()));
  const bool crowd = InCrowd(o);
  crowd_.push_back(crowd ? 1 : 0);
  if (crowd)
    crowdAdded_ = true;
  else if (!restStale_)
    rest_.push_back(o);
}

void CrowdDynamicsWorld::removeCollisionObject(btCollisionObject* o) {
  // A body goes through removeRigidBody, which forgets it.
  if (!btRigidBody::upcast(o)) Forget(o);
  btDiscreteDynamicsWorld::removeCollisionObject(o);
}

void CrowdDynamicsWorld::removeRigidBody(btRigidBody* body) {
  Forget(body);
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void CrowdDynamicsWorld::Forget(btCollisionObject* o) {
  const int i = o->getWorldArrayIndex();
  if (i < 0 || i >= m_collisionObjects.size() || m_collisionObjects[i] != o) return;
  assert(crowd_.size() == static_cast<size_t>(m_collisionObjects.size()) &&
         "crowd flags out of step with the world's objects");
  const auto place = static_cast<size_t>(i);
  // The rest keep their order only when a member leaves and another (or none) takes its place.
  if (!crowd_[place] || !crowd_.back()) restStale_ = true;
  crowd_[place] = crowd_.back();
  crowd_.pop_back();
}

const std::vector<btCollisionObject*>& CrowdDynamicsWorld::Rest() {
  if (restStale_) {
    rest_.clear();
    for (size_t i = 0; i < crowd_.size(); ++i)
      if (!crowd_[i]) rest_.push_back(m_collisionObjects[static_cast<int>(i)]);
    restStale_ = false;
  }
  return rest_;
}

void CrowdDynamicsWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs || crowdAdded_) {
    crowdAdded_ = false;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
      ColliderProxy* p = InCrowd(o) ? BulletWorld::ProxyOf(o) : nullptr;
      if (p && p->boxCurrent) continue;
      updateSingleAabb(o);
      if (!p) continue;
      p->boxCurrent = true;
      // As in BulletWorld::UpdateBox: a refused box leaves the record to be refreshed here.
      if (o->getActivationState() == DISABLE_SIMULATION)
        static_cast<CrowdBroadphase*>(getBroadphase())->Replace(o->getBroadphaseHandle());
    }
    return;
  }
  // Every active member's box is current: each placement sets it, and only a new member can
  // be without one (an inactive member is skipped, as above).
  for (btCollisionObject* o : Rest())
    if (o->isActive()) updateSingleAabb(o);
}

void CrowdDynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (btCollisionObject* o : Rest()) {
    btRigidBody* body = btRigidBody::upcast(o);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);
  }
}

}  // namespace eng
