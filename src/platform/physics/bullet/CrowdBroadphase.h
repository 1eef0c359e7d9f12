// The broadphase of a BulletWorld: three of Bullet's trees behind one pair cache. The crowd
// (controllers, and apart from them the triggers no body carries) lives in trees that are never
// collided with themselves: nothing in them needs Bullet's pairs with the rest of the crowd, and
// its trigger pairs come from the world's own grid. Everything else is paired by Bullet as usual,
// and against the crowd. Queries see every tree, or all but the crowd's triggers; box queries
// find the crowd's characters in a grid kept beside their tree.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <cstdint>
#include <vector>

#include "platform/Object.h"
#include "platform/physics/bullet/LooseGrid.h"
#include "platform/physics/bullet/RoundShapes.h"

namespace eng {

class ColliderProxy;

class CrowdBroadphase final : public btBroadphaseInterface {
 public:
  CrowdBroadphase();
  ~CrowdBroadphase() override = default;
  CrowdBroadphase(const CrowdBroadphase&) = delete;
  CrowdBroadphase& operator=(const CrowdBroadphase&) = delete;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                 btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
               const btVector3& aabbMin = btVector3(0, 0, 0),
               const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                btBroadphaseAabbCallback& callback) override;
  // The same without the crowd's triggers, for queries that never want a trigger (a
  // controller's sweeps): each character's box overlaps several neighbours' trigger spheres,
  // and walking past them cost more than the characters themselves as the crowd grew. The
  // characters come from their grid, each whose box overlaps, in the grid's order.
  void aabbTestSolid(const btVector3& aabbMin, const btVector3& aabbMax,
                     btBroadphaseAabbCallback& callback);
  // aabbTestSolid in two: the proxies outside the crowd, then the crowd's characters' records,
  // in the same order, so a search that decides by the records reads none of the characters'
  // objects, proxies or colliders.
  void aabbTestRest(const btVector3& aabbMin, const btVector3& aabbMax,
                    btBroadphaseAabbCallback& callback) {
    rest_.aabbTest(aabbMin, aabbMax, callback);
  }
  template <class F>
  void ForCharacters(const btVector3& aabbMin, const btVector3& aabbMax, F f) const {
    crowdGrid_.ForOverlaps(aabbMin, aabbMax, [&](uint32_t slot) { f(characterMembers_[slot]); });
  }
  // Bullet's pairs among the rest, then the rest against the crowd; pairs with the crowd whose
  // boxes parted leave the cache.
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override { return &cache_; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return &cache_; }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void resetPool(btDispatcher* dispatcher) override;
  void printStats() override {}

  // Whether a proxy is in one of the crowd's trees.
  static bool InCrowd(const btBroadphaseProxy* proxy);

  // A member of the crowd as its trigger pairs are decided: what the pair filter reads and its
  // shape as a round one, in place when it was last placed (nothing else moves a member).
  // Kept packed, so the pair tests read records side by side instead of Bullet's objects
  // scattered over the heap.
  struct Member {
    btVector3 lo, hi;  // its box, as its proxy holds it
    const ColliderProxy* proxy = nullptr;
    RoundShapes::Round round;
    int group = 0, mask = 0, roles = 0;
    int owner = 0;  // the owner's handle index
    // The collider's, as a trigger pair carries them: neither changes while its proxy lives
    // (a collider that changes role or leaves the world is given a new proxy).
    HandleId handle;
    uint32_t serial = 0;
    bool isRound = false;
    // A character that stands in the way of other characters' moves: one that detects
    // collisions (a change of that gives it a new proxy).
    bool blocks = false;
    const btCollisionObject* object = nullptr;
    // Awake, and with no objects it must not collide with: what the dispatcher's own test
    // would ask. A member's activation is fixed as it enters the world (a moving member's
    // cannot change, a resting one is never woken) but for a box Bullet refuses, which takes
    // it out of the simulation and refreshes the record.
    bool plain = false;
    uint32_t placed = 0;  // the trigger pass under way when the record was last set
  };
  // The record of the crowd character at `slot` (ColliderProxy::crowdSlot).
  const Member& Character(uint32_t slot) const { return characterMembers_[slot]; }
  // setAabb for a crowd member whose place in the records is known (ColliderProxy::crowdSlot):
  // its record is found without reading its object.
  void SetMemberAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                     uint32_t slot, btDispatcher* dispatcher);
  // Takes a crowd member's pose and shape into its record again without a new box (nothing for
  // anything else).
  void Replace(const btBroadphaseProxy* proxy) {
    if (InCrowd(proxy)) Place(proxy, MemberOf(proxy));
  }
  // The records, by place; a null proxy is a free place.
  const std::vector<Member>& triggerMembers() const { return triggerMembers_; }
  const std::vector<Member>& characterMembers() const { return characterMembers_; }
  // Whether a member's trigger pairs are what the last pass found: its record is as that pass
  // read it, and its pairs are decided by the records alone (a round shape, awake, with no
  // objects it must not collide with). A pair of two settled members needs no test again; in
  // a crowd many members wait where they stand for a step or more.
  bool Settled(const Member& m) const {
    return m.proxy && m.placed != pass_ && m.isRound && m.plain;
  }
  // The trigger pass is over: records set from now on unsettle their members.
  void EndTriggerPass() { ++pass_; }

 private:
  btDbvtBroadphase& TreeOf(const btBroadphaseProxy* proxy);
  const btDbvtBroadphase& TreeOf(const btBroadphaseProxy* proxy) const;
  // The record of a proxy in one of the crowd's trees.
  Member& MemberOf(const btBroadphaseProxy* proxy);
  // A member's activation is read only as it enters the world and when Replace asks.
  void Place(const btBroadphaseProxy* proxy, Member& m, bool entering = true);
  // A crowd member's record and grid cell after its box moved.
  void Moved(const btBroadphaseProxy* proxy, uint32_t slot);

  // The cache first: both trees hold a pointer to it and remove pairs from it as they go.
  btHashedOverlappingPairCache cache_;
  btDbvtBroadphase rest_;
  btDbvtBroadphase crowd_;                // the crowd's characters
  LooseGrid crowdGrid_;                   // the same characters with the same boxes
  std::vector<Member> characterMembers_;  // by their place in crowdGrid_
  std::vector<Member> triggerMembers_;    // the crowd's triggers; a null proxy is a free place
  std::vector<uint32_t> freeTriggerMembers_;
  uint32_t pass_ = 1;               // trigger passes so far, from 1
  int pairingRest_ = 0;             // proxies outside the crowd that can pair with a member
  btDbvtBroadphase crowdTriggers_;  // the crowd's triggers
  // Every tree numbers its proxies from 1, and the pair cache tells pairs apart by that
  // number: every proxy is numbered again here.
  int ids_ = 0;
};

}  // namespace eng
