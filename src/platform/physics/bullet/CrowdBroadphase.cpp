#include "platform/physics/bullet/CrowdBroadphase.h"

#include <utility>

#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/RoundShapes.h"

namespace eng {

namespace {

// The low two bits of our proxy numbers: which tree holds the proxy.
enum TreeTag : int { kRestTag = 0, kCrowdTag = 1, kCrowdTriggerTag = 3 };

TreeTag TagOf(const void* userPtr) {
  const auto* o = static_cast<const btCollisionObject*>(userPtr);
  if (!o || o->getUserIndex() != kColliderObject) return kRestTag;
  const int roles = o->getUserIndex2();
  if (!(roles & kRoleCrowd)) return kRestTag;
  return (roles & kRoleTrigger) ? kCrowdTriggerTag : kCrowdTag;
}

ColliderProxy& RecordOf(const btBroadphaseProxy* proxy) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return *static_cast<ColliderProxy*>(o->getUserPointer());
}

// Whether an object outside the crowd can pair with any member of it, by the pair filter's
// rules: a crowd trigger is never active and a character never dynamic, so one side must be a
// trigger, active or dynamic. Static solids (the ground, walls) pair with no member.
bool PairsWithCrowd(const btBroadphaseProxy* rest) {
  const auto* o = static_cast<const btCollisionObject*>(rest->m_clientObject);
  if (!o || (o->getUserIndex() != kColliderObject && o->getUserIndex() != kBodyObject))
    return false;
  return (o->getUserIndex2() & (kRoleTrigger | kRoleActive | kRoleDynamic)) != 0;
}

// Offers every pair of leaves whose boxes overlap to the cache, which asks the pair filter,
// except those the filter would turn down for the first leaf alone: then neither the cache nor
// the filter reads the crowd member, which lies elsewhere in memory.
struct Offer final : btDbvt::ICollide {
  explicit Offer(btOverlappingPairCache& c) : cache(c) {}
  void Process(const btDbvtNode* rest, const btDbvtNode* member) override {
    auto* a = static_cast<btDbvtProxy*>(rest->data);
    if (!PairsWithCrowd(a)) return;
    cache.addOverlappingPair(a, static_cast<btDbvtProxy*>(member->data));
  }
  btOverlappingPairCache& cache;
};

}  // namespace

CrowdBroadphase::CrowdBroadphase() : rest_(&cache_), crowd_(&cache_), crowdTriggers_(&cache_) {
  // In a crowd nearly every proxy moves every step: one tree-against-tree pass per step finds
  // the new pairs for less than a tree query per moved proxy. The crowd's trees must never pair
  // on their own at all.
  rest_.m_deferedcollide = true;
  crowd_.m_deferedcollide = true;
  crowdTriggers_.m_deferedcollide = true;
  // A character moves further each step than Bullet's margin pads its leaf, so without more
  // room ahead every leaf was taken out and put back each step, a walk from the root that grew
  // with the tree. Padded ahead by half its size, a leaf lasts several steps.
  crowd_.m_prediction = 0.5f;
  crowdTriggers_.m_prediction = 0.5f;
}

bool CrowdBroadphase::InCrowd(const btBroadphaseProxy* proxy) {
  return (proxy->m_uniqueId & 1) != 0;
}

btDbvtBroadphase& CrowdBroadphase::TreeOf(const btBroadphaseProxy* proxy) {
  return const_cast<btDbvtBroadphase&>(std::as_const(*this).TreeOf(proxy));
}

const btDbvtBroadphase& CrowdBroadphase::TreeOf(const btBroadphaseProxy* proxy) const {
  switch (proxy->m_uniqueId & 3) {
    case kCrowdTag:
      return crowd_;
    case kCrowdTriggerTag:
      return crowdTriggers_;
    default:
      return rest_;
  }
}

btBroadphaseProxy* CrowdBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int shapeType, void* userPtr,
                                                int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
  const TreeTag tag = TagOf(userPtr);
  btDbvtBroadphase& tree =
      tag == kCrowdTag ? crowd_ : (tag == kCrowdTriggerTag ? crowdTriggers_ : rest_);
  btBroadphaseProxy* p = tree.createProxy(aabbMin, aabbMax, shapeType, userPtr,
                                          collisionFilterGroup, collisionFilterMask, dispatcher);
  // Our own numbers, with the tree in the low bits (odd in the crowd's trees): the number is all
  // a proxy has to spare.
  ids_ = (ids_ + 1) & 0x1fffffff;
  p->m_uniqueId = 4 * ids_ + tag;
  if (tag == kRestTag) {
    if (PairsWithCrowd(p)) ++pairingRest_;
    return p;
  }
  // A crowd member's place in its records, kept on its collider's record (the one thing of
  // ours its Bullet object leads to).
  uint32_t& slot = RecordOf(p).crowdSlot;
  if (tag == kCrowdTag) {
    slot = crowdGrid_.Add(p, p->m_aabbMin, p->m_aabbMax);
    if (characterMembers_.size() < crowdGrid_.slots()) characterMembers_.resize(crowdGrid_.slots());
  } else if (!freeTriggerMembers_.empty()) {
    slot = freeTriggerMembers_.back();
    freeTriggerMembers_.pop_back();
  } else {
    slot = static_cast<uint32_t>(triggerMembers_.size());
    triggerMembers_.emplace_back();
    // Every place can be free at once.
    if (freeTriggerMembers_.capacity() < triggerMembers_.size())
      freeTriggerMembers_.reserve(triggerMembers_.capacity());
  }
  Member& m = MemberOf(p);
  const auto* o = static_cast<const btCollisionObject*>(userPtr);
  m.proxy = &RecordOf(p);
  m.group = p->m_collisionFilterGroup;
  m.mask = p->m_collisionFilterMask;
  m.roles = o->getUserIndex2();
  m.owner = o->getUserIndex3();
  m.handle = m.proxy->handle;
  m.serial = m.proxy->serial;
  m.blocks = !m.proxy->trigger && !(m.proxy->controller && !m.proxy->detect);
  m.object = o;
  Place(p, m);
  return p;
}

CrowdBroadphase::Member& CrowdBroadphase::MemberOf(const btBroadphaseProxy* proxy) {
  const uint32_t slot = RecordOf(proxy).crowdSlot;
  return (proxy->m_uniqueId & 3) == kCrowdTag ? characterMembers_[slot] : triggerMembers_[slot];
}

void CrowdBroadphase::Place(const btBroadphaseProxy* proxy, Member& m, bool entering) {
  // The box the tree keeps on the proxy, which is what its queries test, and the shape where
  // the object stands now: a member's pose and shape change only where its box is set again.
  const auto& o = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
  m.lo = proxy->m_aabbMin;
  m.hi = proxy->m_aabbMax;
  m.isRound = RoundShapes::AsRound(o, m.round);
  if (entering) m.plain = o.isActive() && o.getNumObjectsWithoutCollision() == 0;
  m.placed = pass_;
}

void CrowdBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  switch (proxy->m_uniqueId & 3) {
    case kCrowdTag:
      characterMembers_[RecordOf(proxy).crowdSlot] = Member();
      crowdGrid_.Remove(RecordOf(proxy).crowdSlot);
      break;
    case kCrowdTriggerTag:
      triggerMembers_[RecordOf(proxy).crowdSlot] = Member();
      freeTriggerMembers_.push_back(RecordOf(proxy).crowdSlot);
      break;
    default:
      if (PairsWithCrowd(proxy)) --pairingRest_;
      break;
  }
  TreeOf(proxy).destroyProxy(proxy, dispatcher);
}

void CrowdBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                              const btVector3& aabbMax, btDispatcher* dispatcher) {
  TreeOf(proxy).setAabb(proxy, aabbMin, aabbMax, dispatcher);
  if (InCrowd(proxy)) Moved(proxy, RecordOf(proxy).crowdSlot);
}

void CrowdBroadphase::SetMemberAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                                    const btVector3& aabbMax, uint32_t slot,
                                    btDispatcher* dispatcher) {
  TreeOf(proxy).setAabb(proxy, aabbMin, aabbMax, dispatcher);
  Moved(proxy, slot);
}

void CrowdBroadphase::Moved(const btBroadphaseProxy* proxy, uint32_t slot) {
  if ((proxy->m_uniqueId & 3) != kCrowdTag) {
    Place(proxy, triggerMembers_[slot], false);
    return;
  }
  Place(proxy, characterMembers_[slot], false);
  crowdGrid_.Move(slot, proxy->m_aabbMin, proxy->m_aabbMax);
}

void CrowdBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin,
                              btVector3& aabbMax) const {
  TreeOf(proxy).getAabb(proxy, aabbMin, aabbMax);
}

void CrowdBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                              btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                              const btVector3& aabbMax) {
  rest_.rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
  crowd_.rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
  crowdTriggers_.rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
}

void CrowdBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
  aabbTestSolid(aabbMin, aabbMax, callback);
  crowdTriggers_.aabbTest(aabbMin, aabbMax, callback);
}

void CrowdBroadphase::aabbTestSolid(const btVector3& aabbMin, const btVector3& aabbMax,
                                    btBroadphaseAabbCallback& callback) {
  rest_.aabbTest(aabbMin, aabbMax, callback);
  crowdGrid_.Query(aabbMin, aabbMax, callback);
}

void CrowdBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  rest_.calculateOverlappingPairs(dispatcher);
  Offer offer(cache_);
  for (btDbvtBroadphase* tree : {&crowd_, &crowdTriggers_}) {
    btDbvt& crowd = tree->m_sets[btDbvtBroadphase::DYNAMIC_SET];
    // What the tree's own pass would do to keep it balanced as its members move.
    crowd.optimizeIncremental(1 + (crowd.m_leaves * tree->m_dupdates) / 100);
    // With nothing outside the crowd that could pair with it, the pass would offer only pairs
    // the filter turns down.
    if (!crowd.m_root || pairingRest_ == 0) continue;
    for (const btDbvt& set : rest_.m_sets)
      if (set.m_root) crowd.collideTTpersistentStack(set.m_root, crowd.m_root, offer);
  }
  // Bullet's own clean-up visits a share of the pairs each step, and only after its own moves;
  // pairs with the crowd are few and checked here every step. Removal moves the last pair into
  // the freed place, so the walk goes from the end.
  btBroadphasePairArray& pairs = cache_.getOverlappingPairArray();
  for (int i = pairs.size(); i-- > 0;) {
    btBroadphaseProxy* a = pairs[i].m_pProxy0;
    btBroadphaseProxy* b = pairs[i].m_pProxy1;
    if (!InCrowd(a) && !InCrowd(b)) continue;
    if (!TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax))
      cache_.removeOverlappingPair(a, b, dispatcher);
  }
}

void CrowdBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  rest_.getBroadphaseAabb(aabbMin, aabbMax);
  for (const btDbvtBroadphase* tree : {&crowd_, &crowdTriggers_}) {
    btVector3 lo, hi;
    tree->getBroadphaseAabb(lo, hi);
    aabbMin.setMin(lo);
    aabbMax.setMax(hi);
  }
}

void CrowdBroadphase::resetPool(btDispatcher* dispatcher) {
  rest_.resetPool(dispatcher);
  crowd_.resetPool(dispatcher);
  crowdTriggers_.resetPool(dispatcher);
}

}  // namespace eng
