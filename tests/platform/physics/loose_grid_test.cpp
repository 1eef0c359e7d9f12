// The crowd's grid finds what the tree it stands in for would: every box a query overlaps, each
// once, on cell borders, at the widest box the cells take and just past it, for shapes larger
// than a cell, far off or broken, and for queries too wide for the cells; and it keeps up as
// boxes move, leave and come back. In a world, the broadphase's boxes stay what Bullet's own
// update would make them and a character's candidate search finds what a pass over every
// object finds. The trigger pass's filing finds the same as the box test of every box, filed
// again and again as boxes move, grow past the cells and shrink back, and as the crowd spreads
// over more ground than its table holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/bullet/BulletWorld.h"
#include "platform/physics/bullet/LooseGrid.h"
#include "platform/physics/bullet/RunGrid.h"

namespace {

struct Box {
  btVector3 lo, hi;
};

Box At(float x, float z, float w, float d, float y = 0.0f, float h = 2.0f) {
  return {btVector3(x, y, z), btVector3(x + w, y + h, z + d)};
}

// The test a tree's walk and its leaf check make together: touching counts, NaN meets nothing.
bool Overlap(const Box& a, const Box& b) {
  for (int k = 0; k < 3; ++k)
    if (!(a.lo[k] <= b.hi[k] && b.lo[k] <= a.hi[k])) return false;
  return true;
}

bool Same(const btVector3& a, const btVector3& b) {
  return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

struct Collect final : btBroadphaseAabbCallback {
  std::map<const btBroadphaseProxy*, int> times;
  bool process(const btBroadphaseProxy* proxy) override {
    ++times[proxy];
    return true;
  }
};

float Next(uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}

// Boxes and queries at the edges of a grid of cells `c` metres wide that files boxes up to `r`
// half-wide: on cell borders, at the widest box the cells take and just past it, far off,
// broken, infinite; queries touching, missing by a hair, inside out. The last box is centred
// just short of a cell border, as wide as the cells take.
struct EdgeCases {
  EdgeCases(float c, float r) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    boxes = {
        At(c - 0.5f, c - 0.5f, 1, 1),              // centred on a corner of four cells
        At(c, 0.2f, 1, 1),                         // its low face on a border
        At(2 * c - 1, -c, 2 * r, 2 * r),           // as wide as the cells take, centre on a border
        At(-3 * c, 3 * c, 2 * r + 0.01f, 1),       // just wider: tried by every query
        At(-0.5f, -0.5f, 1, 1, 5),                 // above the rest: only y keeps it apart
        At(-20, -4, 40, 1),                        // far wider than a cell
        At(-2e5f, 3e5f, 1, 1),                     // far off
        At(1e9f, -1e9f, 1, 1),                     // farther
        {{kNaN, 0, kNaN}, {kNaN, 2, kNaN}},        // broken
        {{1, 0, 1}, {-1, 2, 2}},                   // inside out in x
        {{-kInf, -1, -kInf}, {kInf, 0.1f, kInf}},  // everywhere: a plane
        At(-c - 1.5f, -c - 1.5f, 1, 1),            // a negative cell
        At(7.3f, -5.1f, 3.04f, 3.04f, -0.4f, 3),   // a monster's reach
        At(2 * c - 0.001f - r, 5, 2 * r, 1),       // as wide, centred just short of a border
    };
    const float farSide = boxes.back().hi.x();
    queries = {
        {"touching the corner box from beyond its cell", At(c + 0.5f, c + 0.5f, 1, 1)},
        {"touching the border box's low face", At(c - 1, 0.5f, 1, 0.1f)},
        {"reaching the widest filed box's far side", At(2 * c - 1 + 2 * r, -c + r, 0.5f, 0.1f)},
        {"missing it by a hair", At(2 * c - 1 + 2 * r + 1e-4f, -c + r, 0.5f, 0.1f)},
        {"touching the last box's far side from the next cell", At(farSide, 5.2f, 0.5f, 0.2f)},
        {"a character's search", At(-1.1f, -1.1f, 2.2f, 2.2f)},
        {"the same, high up", At(-1.1f, -1.1f, 2.2f, 2.2f, 4.5f)},
        {"a character's own box", At(-0.55f, -0.55f, 1.1f, 1.1f)},
        {"touching the reach from its corner", At(10.34f, -2.06f, 1, 1)},
        {"in a negative cell", At(-c - 2, -c - 2, 1, 1)},
        {"far off, at the far box", At(-2e5f - 0.5f, 3e5f, 1, 1)},
        {"wider than the crowd", At(-1e4f, -1e4f, 2e4f, 2e4f, -10, 20)},
        {"infinite", {{-kInf, -kInf, -kInf}, {kInf, kInf, kInf}}},
        {"beyond every cell", At(1e6f, 1e6f, 1, 1)},
        {"a point", At(0, 0, 0, 0, 1, 0)},
        {"upside down in x", {{3, 0, -1}, {1, 2, 1}}},
        {"broken", {{kNaN, 0, 0}, {1, 1, 1}}},
    };
  }
  std::vector<Box> boxes;
  std::vector<std::pair<std::string, Box>> queries;
};

TEST(LooseGrid, ReportsWhatAPassOverEveryBoxReports) {
  const EdgeCases table(eng::LooseGrid::kCell, eng::LooseGrid::kReach);
  const std::vector<Box>& boxes = table.boxes;
  std::vector<btBroadphaseProxy> proxies(boxes.size());
  eng::LooseGrid grid;
  for (size_t i = 0; i < boxes.size(); ++i) grid.Add(&proxies[i], boxes[i].lo, boxes[i].hi);
  ASSERT_EQ(grid.size(), boxes.size());
  for (const auto& [what, q] : table.queries) {
    Collect found;
    grid.Query(q.lo, q.hi, found);
    for (size_t i = 0; i < boxes.size(); ++i) {
      const auto at = found.times.find(&proxies[i]);
      EXPECT_EQ(at == found.times.end() ? 0 : at->second, Overlap(boxes[i], q) ? 1 : 0)
          << what << ", box " << i;
    }
  }
}

// Boxes mostly a character's size, a few wider than the cells take, over `span` metres.
Box Scattered(float span, uint32_t& seed, bool giant) {
  const float w = giant ? 3.0f + 6.0f * Next(seed) : 0.4f + 1.5f * Next(seed);
  return At(span * Next(seed) - span / 2, span * Next(seed) - span / 2, w, w * (0.5f + Next(seed)),
            3.0f * Next(seed));
}

TEST(LooseGrid, KeepsUpAsBoxesMoveLeaveAndComeBackAsBulletsTreeDoes) {
  constexpr size_t kCount = 300;
  btHashedOverlappingPairCache cache;
  btDbvtBroadphase tree(&cache);
  eng::LooseGrid grid;
  std::vector<btBroadphaseProxy*> proxies(kCount, nullptr);
  std::vector<uint32_t> slots(kCount, 0);
  uint32_t seed = 7;
  auto add = [&](size_t i, const Box& b) {
    proxies[i] = tree.createProxy(b.lo, b.hi, SPHERE_SHAPE_PROXYTYPE, nullptr, 1, 1, nullptr);
    slots[i] = grid.Add(proxies[i], b.lo, b.hi);
  };
  for (size_t i = 0; i < kCount; ++i) add(i, Scattered(40, seed, i % 41 == 3));
  for (int round = 0; round < 40; ++round) {
    for (size_t i = 0; i < kCount; ++i) {
      const float roll = Next(seed);
      if (roll < 0.02f) {  // leaves, and comes back somewhere else
        grid.Remove(slots[i]);
        tree.destroyProxy(proxies[i], nullptr);
        add(i, Scattered(40, seed, false));
        continue;
      }
      // Most step a little, across cell borders now and then; a few jump far.
      Box b{proxies[i]->m_aabbMin, proxies[i]->m_aabbMax};
      const btVector3 step = roll < 0.05f ? btVector3(20 * Next(seed) - 10, 0, 20 * Next(seed) - 10)
                                          : btVector3(Next(seed) - 0.5f, 0, Next(seed) - 0.5f);
      b.lo += step;
      b.hi += step;
      tree.setAabb(proxies[i], b.lo, b.hi, nullptr);
      grid.Move(slots[i], proxies[i]->m_aabbMin, proxies[i]->m_aabbMax);
    }
    ASSERT_EQ(grid.size(), kCount);
    for (int k = 0; k < 20; ++k) {
      const Box q = Scattered(44, seed, k == 0);
      struct TreeCollect final : btBroadphaseAabbCallback {
        Box q;
        std::map<const btBroadphaseProxy*, int> times;
        bool process(const btBroadphaseProxy* p) override {
          if (TestAabbAgainstAabb2(q.lo, q.hi, p->m_aabbMin, p->m_aabbMax)) ++times[p];
          return true;
        }
      } fromTree;
      fromTree.q = q;
      tree.aabbTest(q.lo, q.hi, fromTree);
      Collect fromGrid;
      grid.Query(q.lo, q.hi, fromGrid);
      ASSERT_EQ(fromGrid.times, fromTree.times) << "round " << round << ", query " << k;
    }
  }
  for (btBroadphaseProxy* p : proxies) tree.destroyProxy(p, nullptr);
}

// A crowd moved by its controllers, by game code writing positions and by a trigger that grows,
// a character leaving and coming back: after each frame every awake object's box in the
// broadphase is the one Bullet's own update makes for its pose and shape, and a character's
// box query finds the objects a pass over every object finds.
TEST(CrowdBroadphase, ACrowdsBoxesAndSearchesStayWhatBulletWouldGive) {
  eng::Engine engine;
  auto& physics = engine.AddModule(std::make_unique<eng::PhysicsWorld>());
  eng::GameObject::Create("Ground").AddComponent<eng::PlaneCollider>();
  std::vector<eng::GameObject*> members;
  for (int i = 0; i < 40; ++i) {
    auto& o = eng::GameObject::Create("Member");
    o.transform().localPosition = {1.7f * static_cast<float>(i % 7), 0.05f,
                                   1.9f * static_cast<float>(i / 7)};
    o.AddComponent<eng::CharacterController>();
    auto& s = o.AddComponent<eng::SphereCollider>();
    s.isTrigger = true;
    s.radius = 1.2f;
    members.push_back(&o);
  }
  eng::BulletWorld& backend = physics.backend();
  auto expectCurrent = [&](int frame) {
    btCollisionWorld& world = backend.world();
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    std::vector<Box> boxes;
    for (int k = 0; k < world.getNumCollisionObjects(); ++k) {
      const btCollisionObject* o = world.getCollisionObjectArray()[k];
      btVector3 lo, hi;
      o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
      const btBroadphaseProxy* h = o->getBroadphaseHandle();
      // Bullet updates only what is awake; a resting static keeps the box it entered with.
      if (o->isActive()) {
        EXPECT_TRUE(Same(h->m_aabbMin, lo - threshold) && Same(h->m_aabbMax, hi + threshold))
            << "frame " << frame << ", object " << k;
      }
      boxes.push_back({h->m_aabbMin, h->m_aabbMax});
    }
    for (size_t m = 0; m < members.size(); m += 3) {
      const glm::vec3 p = members[m]->transform().position();
      const Box q = {btVector3(p.x - 1.5f, p.y - 0.5f, p.z - 1.5f),
                     btVector3(p.x + 1.5f, p.y + 2.5f, p.z + 1.5f)};
      struct Found final : btBroadphaseAabbCallback {
        std::map<const btCollisionObject*, int> times;
        bool process(const btBroadphaseProxy* proxy) override {
          ++times[static_cast<const btCollisionObject*>(proxy->m_clientObject)];
          return true;
        }
      } found;
      backend.broadphase().aabbTestSolid(q.lo, q.hi, found);
      for (int k = 0; k < world.getNumCollisionObjects(); ++k) {
        const btCollisionObject* o = world.getCollisionObjectArray()[k];
        const eng::ColliderProxy* record = eng::BulletWorld::ProxyOf(o);
        const bool trigger = record && record->trigger;
        // The broadphase's own answer may include more; what the search keeps is exact.
        const bool wanted = !trigger && TestAabbAgainstAabb2(q.lo, q.hi, boxes[k].lo, boxes[k].hi);
        const bool plane = o->getCollisionShape()->getShapeType() == STATIC_PLANE_PROXYTYPE;
        const auto at = found.times.find(o);
        const int times = at == found.times.end() ? 0 : at->second;
        if (plane) continue;  // from Bullet's tree of the rest, as before
        EXPECT_EQ(times, wanted ? 1 : 0)
            << "frame " << frame << ", member " << m << ", object " << k;
      }
    }
  };
  for (int frame = 0; frame < 90; ++frame) {
    for (size_t m = 0; m < members.size(); ++m) {
      auto* c = members[m]->GetComponent<eng::CharacterController>();
      const float a = 0.05f * static_cast<float>(frame) + static_cast<float>(m);
      c->Move({0.08f * std::cos(a), -0.02f, 0.08f * std::sin(a)});
    }
    if (frame % 10 == 3) members[5]->transform().localPosition += glm::vec3(2.5f, 0, 0);
    if (frame == 20) members[8]->GetComponent<eng::SphereCollider>()->radius = 2.0f;
    if (frame == 30) members[11]->GetComponent<eng::CharacterController>()->SetEnabled(false);
    if (frame == 40) members[11]->GetComponent<eng::CharacterController>()->SetEnabled(true);
    engine.Frame(1.0f / 60);
    expectCurrent(frame);
  }
}

// Each box's number of reports for the query, against what the box test says.
void ExpectSameAsEveryBox(const eng::RunGrid& grid, const std::vector<Box>& boxes, const Box& q,
                          const std::string& what) {
  std::vector<int> times(boxes.size(), 0);
  grid.ForOverlaps(q.lo, q.hi, [&](const eng::RunGrid::Box& b) {
    ASSERT_LT(b.slot, boxes.size());
    EXPECT_EQ(b.mark, b.slot % 3 == 0);
    ++times[b.slot];
  });
  for (size_t i = 0; i < boxes.size(); ++i)
    EXPECT_EQ(times[i], Overlap(boxes[i], q) ? 1 : 0) << what << ", box " << i;
}

void File(eng::RunGrid& grid, const std::vector<Box>& boxes) {
  grid.Clear();
  for (uint32_t i = 0; i < boxes.size(); ++i) grid.Add(boxes[i].lo, boxes[i].hi, i, i % 3 == 0);
  grid.File();
}

TEST(RunGrid, FindsWhatTheBoxTestOfEveryBoxFinds) {
  const EdgeCases table(eng::RunGrid::kCell, eng::RunGrid::kWidest);
  eng::RunGrid grid;
  File(grid, table.boxes);
  for (const auto& [what, q] : table.queries) ExpectSameAsEveryBox(grid, table.boxes, q, what);
}

// One grid filed 60 times: boxes stepping and jumping, a few growing past the cells and back
// (in the same place, so a box filed apart last time is filed in a cell now), a few broken
// for a while, and the crowd spreading from a few metres to kilometres and back, which takes
// coarser cells.
TEST(RunGrid, FiledAgainAsBoxesMoveGrowAndSpreadItStillFindsEveryOverlap) {
  constexpr size_t kCount = 150;
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  uint32_t seed = 5;
  std::vector<Box> boxes(kCount);
  for (Box& b : boxes) b = At(20 * Next(seed) - 10, 20 * Next(seed) - 10, 1.1f, 1.1f);
  eng::RunGrid grid;
  for (int round = 0; round < 60; ++round) {
    const float span = round % 20 < 10 ? 20.0f : 4000.0f;
    for (size_t i = 0; i < kCount; ++i) {
      const float roll = Next(seed);
      Box& b = boxes[i];
      const float size = roll < 0.1f ? 5.0f * Next(seed) : (roll < 0.4f ? 3.04f : 1.1f);
      btVector3 at = roll < 0.15f ? btVector3(span * Next(seed) - span / 2, 3 * Next(seed),
                                              span * Next(seed) - span / 2)
                                  : b.lo + btVector3(Next(seed) - 0.5f, 0, Next(seed) - 0.5f);
      if (!(at.x() == at.x())) at = btVector3(0, 0, 0);
      b = At(at.x(), at.z(), size, size, at.y());
      if (roll > 0.98f) b.lo.setX(kNaN);
    }
    File(grid, boxes);
    ASSERT_EQ(grid.size(), kCount);
    for (int k = 0; k < 25; ++k) {
      const float w = k == 0 ? 30.0f : 0.3f + 3.0f * Next(seed);
      const float x = (k % 2 ? span : 24.0f) * Next(seed) - (k % 2 ? span : 24.0f) / 2;
      const float z = (k % 2 ? span : 24.0f) * Next(seed) - (k % 2 ? span : 24.0f) / 2;
      ExpectSameAsEveryBox(grid, boxes, At(x, z, w, w, 3 * Next(seed) - 1),
                           "round " + std::to_string(round) + ", query " + std::to_string(k));
      if (HasFailure()) return;
    }
  }
}

}  // namespace
