/*
 * Drops objects below a guard's fall limit and checks where they are put back. One object is
 * watched directly and the other is reached through the spawner's pool, so both sources are
 * covered. Each rescue adds to the counter and logs one warning.
 */
#include <gtest/gtest.h>

#include "play/Spwaningobject.h"
#include "play/WorldFallGuard.h"
#include "play/play_fixture.h"

namespace {

using eng::GameObject;
using play_test::PlayTest;

TEST_F(PlayTest, AnythingBelowTheWorldGoesBackToTheNearestStartPoint) {
  engine_->RegisterTemplate("Small", []() -> GameObject& { return GameObject::Create("Small"); });
  auto& spawnerObject = Build([&]() -> GameObject& {
    auto& s = GameObject::Create("Spawner");
    auto& c = s.AddComponent<Spwaningobject>();
    c.ObjectsToSpawnAtSatart = 1;
    c.Spwan.SmallEnimey = {"Small"};
    c.Spwan.RandomPostions = {&Point("Spawn", glm::vec3(0, 0, 0))};
    return s;
  });
  auto& monster = Point("Monster", glm::vec3(40, 0, 0));
  auto& guard = GameObject::Create("Guard").AddComponent<WorldFallGuard>();
  guard.watched = {&monster};
  guard.spawner = spawnerObject.GetComponent<Spwaningobject>();
  guard.startPoints = {&Point("West", glm::vec3(-30, 2, 0)), &Point("East", glm::vec3(30, 0, 0))};
  guard.fallLimit = -25.0f;
  Frames();
  GameObject& small = *guard.spawner->pool()[0];

  // With the limit at -25, a height of -24 must not count as a fall.
  monster.transform().SetPosition(glm::vec3(45, -24, 3));  // low, but not out of the world
  Frames();
  EXPECT_EQ(guard.rescues(), 0);

  monster.transform().SetPosition(glm::vec3(45, -200, 3));
  small.transform().SetPosition(glm::vec3(-50, -30, 0));
  eng::LogCapture log;
  Frames();
  // From x = 45 the nearest point is East; the object lands 1 above it, so y is 0 + 1. The small
  // one at x = -50 goes to West, at 2 + 1 = 3.
  EXPECT_EQ(monster.transform().position(), glm::vec3(30, 1, 0));
  EXPECT_EQ(small.transform().position(), glm::vec3(-30, 3, 0));
  EXPECT_EQ(guard.rescues(), 2);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
}

}  // namespace
