// The world that leaves the crowd out of Bullet's passes over every object steps exactly as
// Bullet's own does: fed the same bodies, crowd members, moves, arrivals and departures (among
// them departures that reorder Bullet's list), every object ends each step with the same box,
// pose, speeds, activation and island, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/CrowdBroadphase.h"
#include "platform/physics/bullet/CrowdDynamicsWorld.h"

namespace {

using eng::ColliderProxy;
using eng::CrowdDynamicsWorld;

// Bullet's world as every BulletWorld had it before: every pass over every object, but a crowd
// member's box is not made again once its placement made it.
class BulletsOwn final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      if (!o->isActive()) continue;
      auto* p = CrowdDynamicsWorld::InCrowd(o) ? static_cast<ColliderProxy*>(o->getUserPointer())
                                               : nullptr;
      if (p && p->boxCurrent) continue;
      updateSingleAabb(o);
      if (p) p->boxCurrent = true;
    }
  }
};

// One world and what is in it. Objects are declared before the world, which takes their
// proxies out as it goes.
struct Rig {
  explicit Rig(bool crowdWorld) : dispatcher(&config) {
    if (crowdWorld)
      world = std::make_unique<CrowdDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    else
      world = std::make_unique<BulletsOwn>(&dispatcher, &broadphase, &solver, &config);
    world->setForceUpdateAllAabbs(false);
    world->setGravity(btVector3(0, -9.81f, 0));
  }

  btRigidBody* Body(const btVector3& at, float mass, bool kinematic = false) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) box.calculateLocalInertia(mass, inertia);
    btCollisionShape* shape =
        mass > 0.0f || kinematic ? static_cast<btCollisionShape*>(&box) : &ground;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(at);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody* b = bodies.back().get();
    b->setUserIndex(eng::kBodyObject);
    b->setUserIndex2(eng::kRoleActive | (mass > 0.0f ? eng::kRoleDynamic : 0));
    if (kinematic) {
      b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b->forceActivationState(DISABLE_DEACTIVATION);
    }
    world->addRigidBody(b);
    return b;
  }

  // A crowd member as BulletWorld makes one: kinematic, awake, filed in the crowd's trees.
  void Member(const btVector3& at, bool round) {
    records.push_back(std::make_unique<ColliderProxy>());
    ColliderProxy& p = *records.back();
    p.handle.index = static_cast<uint32_t>(records.size());
    members.push_back(std::make_unique<btCollisionObject>());
    btCollisionObject& o = *members.back();
    o.setCollisionShape(round ? static_cast<btCollisionShape*>(&ball) : &capsule);
    o.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o.setUserPointer(&p);
    o.setUserIndex(eng::kColliderObject);
    o.setUserIndex2(eng::kRoleActive | eng::kRoleCrowd);
    o.setUserIndex3(static_cast<int>(1000 + records.size()));
    o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    o.forceActivationState(DISABLE_DEACTIVATION);
    world->addCollisionObject(&o);
  }

  void Place(size_t m, const btVector3& at) {
    btCollisionObject& o = *members[m];
    o.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    world->updateSingleAabb(&o);
    records[m]->boxCurrent = true;
  }

  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  btStaticPlaneShape ground{btVector3(0, 1, 0), 0.0f};
  btSphereShape ball{0.6f};
  btCapsuleShape capsule{0.4f, 1.0f};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<ColliderProxy>> records;
  std::vector<std::unique_ptr<btCollisionObject>> members;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  eng::CrowdBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
};

bool Same(const void* a, const void* b, size_t size) {
  return std::memcmp(a, b, size) == 0;
}

TEST(CrowdDynamicsWorld, StepsAsBulletsOwnWorldWhateverEntersAndLeaves) {
  Rig ours(true), theirs(false);
  // The crowd walks circles through two stacks of boxes and a sliding kinematic body; members
  // are filed between the rest, so a member leaving while a later body is last moves that body
  // ahead in Bullet's list.
  auto build = [](Rig& r) {
    r.Body(btVector3(0, 0, 0), 0.0f);
    for (int k = 0; k < 3; ++k) r.Body(btVector3(0, 0.5f + 1.01f * k, 0), 1.0f);
    for (int m = 0; m < 6; ++m) r.Member(btVector3(-3.0f + m, 0.9f, 2.5f), m % 2 == 0);
    for (int k = 0; k < 3; ++k) r.Body(btVector3(4, 0.5f + 1.01f * k, 0), 1.0f);
    r.Body(btVector3(7, 0.5f, 0), 0.0f, true);
    for (int m = 0; m < 6; ++m) r.Member(btVector3(-3.0f + m, 0.9f, -2.5f), m % 2 == 1);
  };
  build(ours);
  build(theirs);
  auto events = [](Rig& r, int step) {
    const float t = static_cast<float>(step) / 60.0f;
    for (size_t m = 0; m < r.members.size(); ++m) {
      if (!r.members[m]->getBroadphaseHandle()) continue;
      const float a = 1.7f * t + static_cast<float>(m);
      r.Place(m, btVector3(2.0f + 3.0f * std::cos(a), 0.9f, 3.0f * std::sin(a)));
    }
    btRigidBody& slider = *r.bodies[7];
    if (slider.isInWorld()) {
      btTransform pose = slider.getWorldTransform();
      pose.setOrigin(btVector3(7.0f - 2.0f * t, 0.5f, 0.0f));
      slider.setWorldTransform(pose);
    }
    switch (step) {
      case 40:  // a member, another member last: the rest keep their order
        r.world->removeCollisionObject(r.members[3].get());
        break;
      case 60:  // a box of the first stack, a member last
        r.world->removeRigidBody(r.bodies[2].get());
        break;
      case 80:  // new members, a new box after them
        r.Member(btVector3(1, 0.9f, 1), true);
        r.Member(btVector3(3, 0.9f, -1), false);
        r.Body(btVector3(2, 4.0f, 0), 1.0f);
        break;
      case 100:  // a member filed before the second stack, the new box last: it moves ahead
        r.world->removeCollisionObject(r.members[1].get());
        break;
      case 120:  // the slider, through the world's own removal
        r.world->removeCollisionObject(r.bodies[7].get());
        break;
      case 140:  // the box removed at 60 comes back
        r.world->addRigidBody(r.bodies[2].get());
        break;
      default:
        break;
    }
  };
  for (int step = 0; step < 200; ++step) {
    events(ours, step);
    events(theirs, step);
    ours.world->stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
    theirs.world->stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
    const btCollisionObjectArray& a = ours.world->getCollisionObjectArray();
    const btCollisionObjectArray& b = theirs.world->getCollisionObjectArray();
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
      const std::string where = "step " + std::to_string(step) + ", object " + std::to_string(i);
      const btCollisionObject& x = *a[i];
      const btCollisionObject& y = *b[i];
      ASSERT_EQ(x.getUserIndex3(), y.getUserIndex3()) << where;
      const btBroadphaseProxy& hx = *x.getBroadphaseHandle();
      const btBroadphaseProxy& hy = *y.getBroadphaseHandle();
      EXPECT_TRUE(Same(&hx.m_aabbMin, &hy.m_aabbMin, sizeof(btVector3)) &&
                  Same(&hx.m_aabbMax, &hy.m_aabbMax, sizeof(btVector3)))
          << where;
      EXPECT_TRUE(Same(&x.getWorldTransform(), &y.getWorldTransform(), sizeof(btTransform)))
          << where;
      EXPECT_EQ(x.getActivationState(), y.getActivationState()) << where;
      if (CrowdDynamicsWorld::InCrowd(&x)) continue;
      EXPECT_EQ(x.getIslandTag(), y.getIslandTag()) << where;
      EXPECT_EQ(x.getCompanionId(), y.getCompanionId()) << where;
      if (const btRigidBody* bx = btRigidBody::upcast(&x)) {
        const btRigidBody* by = btRigidBody::upcast(&y);
        EXPECT_TRUE(Same(&bx->getLinearVelocity(), &by->getLinearVelocity(), sizeof(btVector3)) &&
                    Same(&bx->getAngularVelocity(), &by->getAngularVelocity(), sizeof(btVector3)))
            << where;
      }
    }
    if (testing::Test::HasFailure()) return;
  }
  // The crowd pushed the boxes about: the comparison was of bodies that moved and met.
  EXPECT_GT(ours.dispatcher.getNumManifolds(), 0);
}

}  // namespace
