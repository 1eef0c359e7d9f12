/*
 * Checks how a spawner fills its pool and which enemy it hands out again. MakeSpawner builds a
 * spawner whose pool stays empty until frames run. The tests then hide, show or destroy pool
 * entries and ask RespwanObj for the next one to reuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "play/Spwaningobject.h"
#include "play/play_fixture.h"

namespace {

using eng::GameObject;
using play_test::PlayTest;

class SpawnerTest : public PlayTest {
 protected:
  Spwaningobject& MakeSpawner(int count, int points) {
    for (const char* kind : {"KindA", "KindB"})
      engine_->RegisterTemplate(kind, [kind]() -> GameObject& { return GameObject::Create(kind); });
    // Spawn point i sits at x = 10 * i, so an enemy's position tells which point it was placed on.
    std::vector<eng::Ref<GameObject>> spots;
    for (int i = 0; i < points; ++i)
      spots.emplace_back(&Point("Spawn" + std::to_string(i), glm::vec3(10.0f * i, 0, 0)));
    auto& o = Build([&]() -> GameObject& {
      auto& s = GameObject::Create("Spawner");
      auto& c = s.AddComponent<Spwaningobject>();
      c.ObjectsToSpawnAtSatart = count;
      c.Spwan.SmallEnimey = {"KindA", "KindB"};
      c.Spwan.RandomPostions = spots;
      return s;
    });
    return *o.GetComponent<Spwaningobject>();
  }
};

TEST_F(SpawnerTest, StartFillsTheFirstSpawnPointsInOrder) {
  Spwaningobject& s = MakeSpawner(3, 5);
  EXPECT_EQ(Spwaningobject::instance(), &s);
  // Building the spawner already sets the singleton, but the pool is filled only once frames run.
  EXPECT_TRUE(s.pool().empty());
  Frames();
  ASSERT_EQ(s.pool().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    GameObject* enemy = s.pool()[i].Get();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->transform().position(), glm::vec3(10.0f * static_cast<float>(i), 0, 0));
    EXPECT_TRUE(enemy->name() == "KindA" || enemy->name() == "KindB");
  }
}

TEST_F(SpawnerTest, NoEnemiesMeansNothingToRespawn) {
  Spwaningobject& s = MakeSpawner(0, 5);
  Frames();
  EXPECT_TRUE(s.pool().empty());
  EXPECT_EQ(s.RespwanObj(), nullptr);
}

TEST_F(SpawnerTest, RespwanObjHandsOutTheEarliestHiddenEnemy) {
  Spwaningobject& s = MakeSpawner(4, 4);
  Frames();
  EXPECT_EQ(s.RespwanObj(), nullptr);  // every one shown
  s.pool()[0]->SetActive(false);
  s.pool()[2]->SetActive(false);
  // Slots 0 and 2 are both hidden; the lower index wins.
  EXPECT_EQ(s.RespwanObj(), s.pool()[0].Get());
  s.pool()[0]->SetActive(true);
  EXPECT_EQ(s.RespwanObj(), s.pool()[2].Get());
}

TEST_F(SpawnerTest, RespwanObjNeverHandsOutADestroyedEnemy) {
  Spwaningobject& s = MakeSpawner(3, 3);
  Frames();
  GameObject* first = s.pool()[0].Get();
  first->SetActive(false);
  // Slot 1 stays shown, so slot 2 is the only valid answer once slot 0 is being destroyed.
  s.pool()[2]->SetActive(false);
  eng::Destroy(*first);
  EXPECT_EQ(s.RespwanObj(), s.pool()[2].Get());  // pending destruction this frame
  Frames();
  EXPECT_EQ(s.RespwanObj(), s.pool()[2].Get());  // gone
}

TEST_F(SpawnerTest, FewerSpawnPointsThanEnemiesIsAWarningNotACrash) {
  eng::LogCapture log;
  Spwaningobject& s = MakeSpawner(5, 2);
  Frames();
  // Five enemies on two points give two enemies and a single warning, not one for each of the
  // three left out.
  EXPECT_EQ(s.pool().size(), 2u);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

}  // namespace
