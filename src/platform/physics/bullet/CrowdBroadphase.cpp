#include "platform/physics/bullet/CrowdBroadphase.h"

#include "platform/physics/bullet/ColliderProxy.h"

namespace eng {

namespace {

bool IsCrowdObject(const void* userPtr) {
  const auto* o = static_cast<const btCollisionObject*>(userPtr);
  return o && o->getUserIndex() == kColliderObject && (o->getUserIndex2() & kRoleCrowd);
}

// Offers every pair of leaves whose boxes overlap to the cache, which asks the pair filter.
struct Offer final : btDbvt::ICollide {
  explicit Offer(btOverlappingPairCache& c) : cache(c) {}
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    cache.addOverlappingPair(static_cast<btDbvtProxy*>(a->data),
                             static_cast<btDbvtProxy*>(b->data));
  }
  btOverlappingPairCache& cache;
};

}  // namespace

CrowdBroadphase::CrowdBroadphase() : rest_(&cache_), crowd_(&cache_) {
  // In a crowd nearly every proxy moves every step: one tree-against-tree pass per step finds
  // the new pairs for less than a tree query per moved proxy. The crowd's tree must never pair
  // on its own at all.
  rest_.m_deferedcollide = true;
  crowd_.m_deferedcollide = true;
}

bool CrowdBroadphase::InCrowd(const btBroadphaseProxy* proxy) {
  return (proxy->m_uniqueId & 1) != 0;
}

btDbvtBroadphase& CrowdBroadphase::TreeOf(const btBroadphaseProxy* proxy) {
  return InCrowd(proxy) ? crowd_ : rest_;
}

const btDbvtBroadphase& CrowdBroadphase::TreeOf(const btBroadphaseProxy* proxy) const {
  return InCrowd(proxy) ? crowd_ : rest_;
}

btBroadphaseProxy* CrowdBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int shapeType, void* userPtr,
                                                int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
  const bool crowd = IsCrowdObject(userPtr);
  btBroadphaseProxy* p = (crowd ? crowd_ : rest_)
                             .createProxy(aabbMin, aabbMax, shapeType, userPtr,
                                          collisionFilterGroup, collisionFilterMask, dispatcher);
  // Our own numbers, odd in the crowd's tree: the number is all a proxy has to spare.
  ids_ = (ids_ + 1) & 0x3fffffff;
  p->m_uniqueId = 2 * ids_ + (crowd ? 1 : 0);
  return p;
}

void CrowdBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  TreeOf(proxy).destroyProxy(proxy, dispatcher);
}

void CrowdBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                              const btVector3& aabbMax, btDispatcher* dispatcher) {
  TreeOf(proxy).setAabb(proxy, aabbMin, aabbMax, dispatcher);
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
}

void CrowdBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
  rest_.aabbTest(aabbMin, aabbMax, callback);
  crowd_.aabbTest(aabbMin, aabbMax, callback);
}

void CrowdBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  rest_.calculateOverlappingPairs(dispatcher);
  btDbvt& crowd = crowd_.m_sets[btDbvtBroadphase::DYNAMIC_SET];
  // What the tree's own pass would do to keep it balanced as its members move.
  crowd.optimizeIncremental(1 + (crowd.m_leaves * crowd_.m_dupdates) / 100);
  if (crowd.m_root) {
    Offer offer(cache_);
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
  btVector3 lo, hi;
  rest_.getBroadphaseAabb(aabbMin, aabbMax);
  crowd_.getBroadphaseAabb(lo, hi);
  aabbMin.setMin(lo);
  aabbMax.setMax(hi);
}

void CrowdBroadphase::resetPool(btDispatcher* dispatcher) {
  rest_.resetPool(dispatcher);
  crowd_.resetPool(dispatcher);
}

}  // namespace eng
