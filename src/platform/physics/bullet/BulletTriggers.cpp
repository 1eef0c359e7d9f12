#include "platform/physics/bullet/BulletWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletDispatcher.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/RoundShapes.h"

namespace eng {

using bt::Pose;
using bt::ToBt;
using bt::ToGlm;

namespace {

bool Less(HandleId a, HandleId b) {
  return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

struct Overlap final : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    touching = touching || cp.getDistance() <= 0.0f;
    return 0;
  }
};

}  // namespace

void BulletWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                               const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const ColliderProxy* p0 = ProxyOf(o0);
  const ColliderProxy* p1 = ProxyOf(o1);
  // Between two standalone colliders a trigger pair is all that is ever asked of the narrow
  // phase, and neither side responds to contacts. A one-off overlap test answers it without a
  // persistent manifold per pair: in a crowd those manifolds, touched every step, outgrow the
  // caches and made the step cost grow faster than the crowd. Pairs with a body keep the
  // manifold, which also tells which of its parts touched.
  if (!p0 || !p1 || !(p0->trigger || p1->trigger)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  static_cast<BulletDispatcher&>(dispatcher).world.RecordIfTouching(*p0, *p1);
}

void BulletWorld::RecordIfTouching(const ColliderProxy& p0, const ColliderProxy& p1) {
  if (Touching(p0, p1)) AddPair(p0, p1);
}

bool BulletWorld::Touching(const ColliderProxy& p0, const ColliderProxy& p1) {
  btCollisionObject* o0 = p0.object.get();
  btCollisionObject* o1 = p1.object.get();
  if (!dispatcher_->needsCollision(o0, o1)) return false;
  // Spheres and capsules (a crowd's triggers and bodies) have an exact answer that costs a
  // segment distance; the rest take Bullet's contact test.
  const RoundShapes::Answer round = RoundShapes::Overlap(*o0, *o1);
  if (round == RoundShapes::Answer::Miss) return false;
  if (round == RoundShapes::Answer::Unknown) {
    Overlap overlap;
    world_->contactPairTest(o0, o1, overlap);
    if (!overlap.touching) return false;
  }
  return true;
}

BulletWorld::Pair BulletWorld::MakePair(HandleId h0, uint32_t s0, HandleId h1, uint32_t s1) {
  return Less(h1, h0) ? Pair{h1, h0, s1, s0} : Pair{h0, h1, s0, s1};
}

void BulletWorld::AddPair(const ColliderProxy& p0, const ColliderProxy& p1) {
  current_.push_back(MakePair(p0.handle, p0.serial, p1.handle, p1.serial));
}

void BulletWorld::CrowdTriggerPairs() {
  using Member = CrowdBroadphase::Member;
  const std::vector<Member>& triggers = broadphase_->triggerMembers();
  const std::vector<Member>& characters = broadphase_->characterMembers();
  auto test = [&](const Member& t, uint32_t trigger, const Member& c, uint32_t character) {
    // The roles the pair filter would decide by: a crowd trigger is never active, so its pairs
    // are with active members (reporting controllers) only; two controllers never pair.
    if (!(c.roles & kRoleActive) || (c.roles & kRoleSilent)) return;
    if (!(t.group & c.mask) || !(c.group & t.mask) || t.owner == c.owner) return;
    const bool round = t.isRound && c.isRound;
    // Round shapes apart are no pair whichever test would ask (the records' shapes are the
    // objects' own), and most candidates are that: their objects are never read. What the
    // dispatcher's own test would turn down is left to it.
    if (round && !RoundShapes::Overlap(t.round, c.round)) return;
    if (!(round && t.plain && c.plain) && !Touching(*t.proxy, *c.proxy)) return;
    Pair pair = MakePair(t.handle, t.serial, c.handle, c.serial);
    pair.trigger = trigger;
    pair.character = character;
    current_.push_back(pair);
  };
  auto settle = [this](std::vector<uint8_t>& settled, const std::vector<Member>& members) {
    bool unsettled = false;
    // One place more, never settled, for the pairs that are not the crowd's.
    settled.assign(members.size() + 1, 0);
    for (uint32_t i = 0; i < members.size(); ++i) {
      const Member& m = members[i];
      if (!m.proxy) continue;
      settled[i] = broadphase_->Settled(m) ? 1 : 0;
      unsettled = unsettled || !settled[i];
    }
    return unsettled;
  };
  const bool triggersToPair = settle(settledTriggers_, triggers);
  const bool charactersToPair = settle(settledCharacters_, characters);
  // Each grid is filed only with what its searches can pair: every character, for the triggers
  // that moved; the settled triggers alone, for the characters that moved, as a trigger that
  // moved finds its pairs from its own side. A crowd where everything moves (a swarm) so files
  // no trigger, and one where nothing moved files neither.
  characterRuns_.Clear();
  if (triggersToPair) {
    for (uint32_t i = 0; i < characters.size(); ++i)
      if (characters[i].proxy)
        characterRuns_.Add(characters[i].lo, characters[i].hi, i, settledCharacters_[i] != 0);
    characterRuns_.File();
  }
  triggerRuns_.Clear();
  // The settled share swings from step to step: room for every trigger keeps a step that
  // settles more of them than ever from allocating.
  triggerRuns_.Reserve(triggers.capacity());
  if (charactersToPair) {
    for (uint32_t i = 0; i < triggers.size(); ++i)
      if (triggers[i].proxy && settledTriggers_[i])
        triggerRuns_.Add(triggers[i].lo, triggers[i].hi, i, true);
    triggerRuns_.File();
  }
  // Each pair once: a trigger that is not settled meets every character it overlaps, and a
  // settled one meets from their side the characters that are not.
  if (triggersToPair && characterRuns_.size() > 0)
    for (uint32_t i = 0; i < triggers.size(); ++i) {
      const Member& t = triggers[i];
      if (t.proxy && !settledTriggers_[i])
        characterRuns_.ForOverlaps(
            t.lo, t.hi, [&](const RunGrid::Box& c) { test(t, i, characters[c.slot], c.slot); });
    }
  if (charactersToPair && triggerRuns_.size() > 0)
    for (uint32_t i = 0; i < characters.size(); ++i) {
      const Member& c = characters[i];
      if (c.proxy && !settledCharacters_[i])
        triggerRuns_.ForOverlaps(
            c.lo, c.hi, [&](const RunGrid::Box& t) { test(triggers[t.slot], t.slot, c, i); });
    }
}

void BulletWorld::CollectTriggerPairs() {
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const ColliderProxy* p0 = ProxyOf(o0);
    const ColliderProxy* p1 = ProxyOf(o1);
    if (!(p0 && p0->trigger) && !(p1 && p1->trigger)) continue;
    int touching = -1;
    for (int k = 0; k < m->getNumContacts(); ++k)
      if (m->getContactPoint(k).getDistance() <= 0.0f) {
        touching = k;
        break;
      }
    if (touching < 0) continue;
    const btManifoldPoint& pt = m->getContactPoint(touching);
    Collider* c0 = ColliderOf(o0, pt.m_index0);
    Collider* c1 = ColliderOf(o1, pt.m_index1);
    if (!c0 || !c1 || c0 == c1 || !c0->proxy_ || !c1->proxy_) continue;
    current_.push_back(
        MakePair(c0->Handle(), c0->proxy_->serial, c1->Handle(), c1->proxy_->serial));
  }
  auto order = [](const Pair& x, const Pair& y) {
    if (!(x.a == y.a)) return Less(x.a, y.a);
    if (!(x.b == y.b)) return Less(x.b, y.b);
    return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb;
  };
  auto same = [](const Pair& x, const Pair& y) { return x.Same(y); };
  std::sort(current_.begin(), current_.end(), order);
  current_.erase(std::unique(current_.begin(), current_.end(), same), current_.end());
  // Both lists are sorted: one merge finds the new pairs in deterministic order. The pairs
  // carried over from the last step were in it, so none of them is new.
  size_t j = 0;
  for (const Pair& p : current_) {
    while (j < previous_.size() && order(previous_[j], p)) ++j;
    if (j < previous_.size() && previous_[j].Same(p)) continue;
    entries_.emplace_back(Ref<Collider>(static_cast<Collider*>(Object::Resolve(p.a))),
                          Ref<Collider>(static_cast<Collider*>(Object::Resolve(p.b))));
  }
  // Of the last step's pairs, those of two crowd members both settled since (not moved,
  // decided by their records alone) hold now as they did then: nothing found them again this
  // step, so they are kept, in order, and joined with the pairs found. A place taken by another
  // member since holds a record set since, so a settled member is the one the pair was made of.
  size_t kept = 0;
  // Without a branch: about half the pairs stay, in no order a predictor could follow.
  const size_t lastTrigger = settledTriggers_.size() - 1;
  const size_t lastCharacter = settledCharacters_.size() - 1;
  for (const Pair& p : previous_) {
    const size_t settled = size_t{settledTriggers_[std::min<size_t>(p.trigger, lastTrigger)]} &
                           size_t{settledCharacters_[std::min<size_t>(p.character, lastCharacter)]};
    assert((!settled || MakePair(broadphase_->triggerMembers()[p.trigger].handle,
                                 broadphase_->triggerMembers()[p.trigger].serial,
                                 broadphase_->characterMembers()[p.character].handle,
                                 broadphase_->characterMembers()[p.character].serial)
                            .Same(p)) &&
           "a settled place changed");
    previous_[kept] = p;
    kept += settled;
  }
  // Joined from the back, in place: the carried pairs keep the front until they are passed.
  previous_.resize(kept + current_.size());
  for (size_t to = previous_.size(), from = kept, found = current_.size(); found > 0;) {
    if (from > 0 && order(current_[found - 1], previous_[from - 1]))
      previous_[--to] = previous_[--from];
    else
      previous_[--to] = current_[--found];
  }
  assert(std::adjacent_find(previous_.begin(), previous_.end(), same) == previous_.end() &&
         "a pair carried over was also found again");
  broadphase_->EndTriggerPass();
}

void BulletWorld::DeliverTriggerEntries() {
  if (entries_.empty()) return;
  delivering_.swap(entries_);
  if (entries_.capacity() < delivering_.capacity()) entries_.reserve(delivering_.capacity());
  auto deliver = [this](GameObject& to, Collider& other) {
    // Snapshot first: a callback may add components, which would move the vector under us.
    receivers_.clear();
    for (auto& c : to.components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers_.emplace_back(b);
    for (size_t i = 0; i < receivers_.size(); ++i) {
      Behaviour* b = receivers_[i].Get();
      if (b && b->isActiveAndEnabled()) b->OnTriggerEnter(other);
    }
  };
  for (size_t i = 0; i < delivering_.size(); ++i) {
    // An earlier callback may have switched either collider off; an entry needs both inside.
    Collider* a = delivering_[i].first.Get();
    Collider* b = delivering_[i].second.Get();
    if (!a || !b || !a->proxy_ || !b->proxy_) continue;
    deliver(a->gameObject(), *b);
    a = delivering_[i].first.Get();
    b = delivering_[i].second.Get();
    if (!a || !b || !a->proxy_ || !b->proxy_) continue;
    deliver(b->gameObject(), *a);
  }
  delivering_.clear();
}

}  // namespace eng
