// The tagged pool's rotation and its warnings, the effect's 5-second switch-off, the growing
// free-list pool and timed self-destruction, driven frame by frame on a headless engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fx/IpoolFace.h"
#include "fx/Pooler.h"
#include "fx/Poolering.h"
#include "fx/SelfDestruct.h"
#include "fx/effectsReuse.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "scenes/templates/FxTemplates.h"

namespace {

// The tests register small templates by name, let the pools create copies from them, and advance
// time in fixed frames of 1/60 s. Pooler builds its queues in Start, so a frame must pass between
// filling its list and spawning; Poolering fills itself in Awake instead. Destroyed objects and
// timers also take effect as frames run, which is why most checks follow a Frames or RunFor call.
constexpr float kDt = 1.0f / 60;

// Counts its spawns, so the test sees which copy the pool handed out.
class SpawnCounter : public eng::Behaviour, public IpoolFace {
  ENG_COMPONENT(SpawnCounter)
 public:
  void OnObjSpawn() override { ++spawns; }
  int spawns = 0;
};
// An empty table is enough: the counter has no operations to offer, but the class still has to
// define the function that ENG_COMPONENT declares.
const eng::OpTable& SpawnCounter::Ops() const {
  static const eng::OpTable t;
  return t;
}

class Pools : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    engine.RegisterTemplate("Counted", []() -> eng::GameObject& {
      auto& o = eng::GameObject::Create("Counted");
      o.AddComponent<SpawnCounter>();
      return o;
    });
    engine.RegisterTemplate("Effect", []() -> eng::GameObject& {
      auto& o = eng::GameObject::Create("Effect");
      o.AddComponent<effectsReuse>();
      return o;
    });
  }
  void TearDown() override { eng::Log::SetStderrEnabled(true); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  void RunFor(double seconds) {
    // Measures engine time, not a frame count. The 1e-6 slack absorbs rounding in the summed
    // steps, which could otherwise cost one extra frame and blur the checks close to a deadline.
    const double from = eng::Time::time();
    while (eng::Time::time() - from < seconds - 1e-6) engine.Frame(kDt);
  }
  Pooler& MakePooler(std::vector<Pooler::Pool> pools) {
    auto& p = eng::GameObject::Create("Pooler").AddComponent<Pooler>();
    // Must be set before the first frame, since Start reads the list once to build the queues.
    p.Pools = std::move(pools);
    Frames(1);  // Start builds the queues
    return p;
  }

  eng::Engine engine;
};

TEST_F(Pools, SpawnsRotateThroughTheCopiesAndMoveTheReusedOne) {
  Pooler& pooler = MakePooler({{"Cracks", "Counted", 3}});
  ASSERT_EQ(Pooler::instance(), &pooler);
  ASSERT_EQ(pooler.MyPoolDic.at("Cracks").size(), 3u);
  for (const auto& copy : pooler.MyPoolDic.at("Cracks")) {
    EXPECT_FALSE(copy->activeSelf()) << "copies wait switched off";
    EXPECT_EQ(copy->transform().parent(), nullptr) << "copies sit at the top of the scene";
  }

  std::vector<eng::GameObject*> got;
  for (int i = 0; i < 4; ++i)
    got.push_back(pooler.spawnfrompool("Cracks", glm::vec3(static_cast<float>(i), 0, 2)));
  ASSERT_NE(got[0], nullptr);
  EXPECT_NE(got[0], got[1]);
  EXPECT_NE(got[1], got[2]);
  // With three copies, spawns 0, 1 and 2 take one each and spawn 3 comes back to the first. It
  // therefore ends at x = 3 with two spawns counted, while the second copy has one.
  EXPECT_EQ(got[3], got[0]) << "the fourth spawn reuses the first copy";
  EXPECT_TRUE(got[0]->activeSelf());
  EXPECT_EQ(got[0]->transform().position(), glm::vec3(3, 0, 2)) << "moved although still showing";
  EXPECT_EQ(got[0]->GetComponent<SpawnCounter>()->spawns, 2);
  EXPECT_EQ(got[1]->GetComponent<SpawnCounter>()->spawns, 1);
  EXPECT_EQ(pooler.MyPoolDic.at("Cracks").size(), 3u);
}

TEST_F(Pools, UnknownTagWarnsReturnsNullAndLeavesTheQueues) {
  Pooler& pooler = MakePooler({{"Cracks", "Counted", 2}});
  // A copy of the whole queue, so the comparison below also catches a failed spawn that rotated
  // the order without changing the size.
  const auto before = pooler.MyPoolDic.at("Cracks");
  eng::LogCapture log;
  EXPECT_EQ(pooler.spawnfrompool("Dust", glm::vec3(0)), nullptr);
  EXPECT_TRUE(log.Contains("This KeyDust is not vaialable in pool Disctionary"));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  EXPECT_EQ(pooler.MyPoolDic.size(), 1u);
  EXPECT_TRUE(pooler.MyPoolDic.at("Cracks") == before);
  for (const auto& copy : before) EXPECT_FALSE(copy->activeSelf());
}

TEST_F(Pools, DuplicateTagStopsBuildingAtTheSecondOne) {
  // Capture starts before MakePooler because the error is logged while Start runs inside it.
  eng::LogCapture log;
  Pooler& pooler =
      MakePooler({{"Cracks", "Counted", 1}, {"Cracks", "Counted", 1}, {"Later", "Counted", 1}});
  EXPECT_EQ(pooler.MyPoolDic.size(), 1u);
  EXPECT_FALSE(pooler.MyPoolDic.contains("Later"));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

TEST_F(Pools, CopiesDestroyedBehindThePoolAreSkipped) {
  Pooler& pooler = MakePooler({{"Cracks", "Counted", 2}});
  // The front copy is the next one due, so the spawn after its destruction has to step over a dead
  // reference to reach the survivor.
  eng::GameObject* first = pooler.MyPoolDic.at("Cracks").front().Get();
  eng::Destroy(*first);
  Frames(1);
  eng::GameObject* a = pooler.spawnfrompool("Cracks", glm::vec3(0));
  eng::GameObject* b = pooler.spawnfrompool("Cracks", glm::vec3(0));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b) << "the one surviving copy keeps rotating";
  eng::Destroy(*a);
  Frames(1);
  // With both copies gone the tag is still known, yet the spawn returns null and warns once.
  eng::LogCapture log;
  EXPECT_EQ(pooler.spawnfrompool("Cracks", glm::vec3(0)), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

TEST_F(Pools, SpawnedEffectSwitchesOffFiveSecondsAfterItsFirstSpawn) {
  Pooler& pooler = MakePooler({{"Cracks", "Effect", 1}});
  eng::GameObject* fx = pooler.spawnfrompool("Cracks", glm::vec3(0));
  ASSERT_NE(fx, nullptr);
  RunFor(2.0);
  // Timeline: spawns at 0 and 2 s set switch-offs for 5 and 7 s. The checks fall at 4.9 s (on),
  // 5.1 s (off) and 7.1 s (still off).
  ASSERT_EQ(pooler.spawnfrompool("Cracks", glm::vec3(1, 0, 0)), fx);  // again, 2 s later
  RunFor(2.9);
  EXPECT_TRUE(fx->activeSelf());
  RunFor(0.2);  // 5.1 s after the first spawn
  EXPECT_FALSE(fx->activeSelf()) << "the earlier switch-off is not cancelled";
  RunFor(2.0);  // the second spawn's timer fires on an object already off
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(pooler.spawnfrompool("Cracks", glm::vec3(0)), fx) << "still in the rotation";
  EXPECT_TRUE(fx->activeSelf());
}

TEST_F(Pools, TheGamesCracksSwitchOffFiveSecondsAfterTheirSpawn) {
  RegisterFxTemplates(engine);
  for (const char* name : kFxTemplateNames) EXPECT_TRUE(engine.HasTemplate(name)) << name;
  // The first name is the pool's tag, the second the template its copies are made from; here they
  // happen to match.
  Pooler& pooler = MakePooler({{"Cracks", "Cracks", 2}});
  eng::GameObject* cracks = pooler.spawnfrompool("Cracks", glm::vec3(4, 0, 4));
  ASSERT_NE(cracks, nullptr);
  RunFor(4.9);
  EXPECT_TRUE(cracks->activeSelf());
  RunFor(0.2);
  EXPECT_FALSE(cracks->activeSelf());
}

TEST_F(Pools, PooleringHandsOutLastFreeAndGrowsOnlyWhenExpandable) {
  auto& holder = eng::GameObject::Create("Holder");
  // Outside a scene build Awake runs inside AddComponent, so fields set afterwards come too late
  // to fill the pool; the test adds copies by hand.
  auto& fixed = holder.AddComponent<Poolering>();  // Awake ran with poolsize 0
  fixed.Prefab = "Counted";
  EXPECT_TRUE(fixed.FreeObj.empty());
  EXPECT_EQ(fixed.GetObj(), nullptr) << "not expandable, nothing free";

  fixed.GenerateNewObj();
  fixed.GenerateNewObj();
  ASSERT_EQ(fixed.FreeObj.size(), 2u);
  EXPECT_EQ(fixed.FreeObj[0]->transform().parent(), &holder.transform());
  eng::GameObject* last = fixed.FreeObj[1].Get();
  eng::GameObject* got = fixed.GetObj();
  EXPECT_EQ(got, last);
  EXPECT_FALSE(got->activeSelf()) << "the caller switches it on";
  EXPECT_EQ(fixed.UsedObj.size(), 1u);
  got->SetActive(true);
  // Returning switches the copy off and moves it from the used list to the end of the free one, so
  // it is the next to be handed out.
  fixed.returnObj(*got);
  EXPECT_FALSE(got->activeSelf());
  EXPECT_TRUE(fixed.UsedObj.empty());
  EXPECT_EQ(fixed.FreeObj.back().Get(), got);

  auto& growing = eng::GameObject::Create("Growing").AddComponent<Poolering>();
  growing.Prefab = "Counted";
  growing.expandable = true;
  eng::GameObject* made = growing.GetObj();
  ASSERT_NE(made, nullptr) << "poolsize 0 and expandable: a fresh copy";
  // The fresh copy goes straight to the used list and leaves nothing spare behind.
  EXPECT_TRUE(growing.FreeObj.empty());
  EXPECT_EQ(growing.UsedObj.size(), 1u);
}

TEST_F(Pools, PooleringMakesItsCopiesWhenItIsCreated) {
  Poolering* pool = nullptr;
  // Here the fields are set after AddComponent and still count: during a scene build Awake waits
  // until the builder has returned.
  engine.RegisterScene(0, "Scene", [&pool](eng::SceneBuild&) {
    pool = &eng::GameObject::Create("Holder").AddComponent<Poolering>();
    pool->Prefab = "Counted";
    pool->poolsize = 3;
  });
  engine.LoadSceneNow(0);
  ASSERT_NE(pool, nullptr);
  // Before any frame: creation alone filled the pool.
  ASSERT_EQ(pool->FreeObj.size(), 3u);
  for (const auto& copy : pool->FreeObj) {
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), &pool->transform());
  }
  EXPECT_TRUE(pool->UsedObj.empty());
}

TEST_F(Pools, SelfDestructAfterItsTimeAndNeverAtZero) {
  auto& doomed = eng::GameObject::Create("Doomed");
  doomed.AddComponent<SelfDestruct>();  // 4 s by default
  auto& kept = eng::GameObject::Create("Kept");
  // Zero means no timer at all, not immediate destruction. The value is set after AddComponent, so
  // it has to be read later than Awake.
  kept.AddComponent<SelfDestruct>().selfdestruct_in = 0.0f;
  // Refs turn empty once their object is destroyed, so they can be tested after the deadline where
  // a plain pointer would dangle.
  eng::Ref<eng::GameObject> doomedRef(&doomed), keptRef(&kept);
  Frames(1);
  // One frame plus 3.9 s stays just under the default 4 s; the next 0.2 s crosses it.
  RunFor(3.9);
  EXPECT_TRUE(doomedRef);
  RunFor(0.2);
  EXPECT_FALSE(doomedRef);
  RunFor(30.0);
  EXPECT_TRUE(keptRef);
}

}  // namespace
