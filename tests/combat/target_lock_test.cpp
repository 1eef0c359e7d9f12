// The target lock: the enemy nearest the view's centre, a tap on one, the drop at its death and
// beyond range, each change traced as a "lock" event, and Current() as the aim assist reads it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/FightTarget.h"
#include "combat/TargetLock.h"
#include "platform/Engine.h"
#include "platform/EngineEvents.h"
#include "platform/GameObject.h"
#include "platform/ai/NpcAi.h"
#include "platform/input/Screen.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/render/Camera.h"

namespace {

constexpr float kDt = 1.0f / 60;

// Keeps the "lock" events the game writes for the trace.
struct LockEvents final : eng::EngineListener {
  void OnRecord(std::string_view ev, const nlohmann::json& fields) override {
    if (ev == "lock") paths.push_back(fields.at("path"));
  }
  std::vector<nlohmann::json> paths;
};

class TargetLockTest : public ::testing::Test {
 protected:
  TargetLockTest() {
    eng::Screen::SetSize(1280, 720);
    eng::EngineEvents::AddListener(&events);
    engine.AddModule(std::make_unique<eng::PhysicsWorld>());
    eng::GameObject::Create("Ground").AddComponent<eng::PlaneCollider>();
    // The camera stands behind the player, both looking along +z.
    auto& camera = eng::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 2, -6});
    camera.AddComponent<eng::Camera>();
    player = &eng::GameObject::Create("Player");
    lock = &player->AddComponent<TargetLock>();
  }
  ~TargetLockTest() override { eng::EngineEvents::RemoveListener(&events); }

  eng::GameObject& Enemy(const std::string& name, glm::vec3 at, bool big = false) {
    auto& o = eng::GameObject::Create(name);
    o.SetTag(big ? "EnemyAi" : "SmallAI");
    o.transform().SetPosition(at);
    o.AddComponent<eng::NpcAi>().startingHealth = 10.0f;
    auto& f = o.AddComponent<FightTarget>();
    f.big = big;
    f.height = big ? 7.0f : 2.0f;
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }

  LockEvents events;
  eng::Engine engine;
  eng::GameObject* player = nullptr;
  TargetLock* lock = nullptr;
};

TEST_F(TargetLockTest, TakesTheEnemyNearestTheCentreAndDropsItAtItsDeath) {
  Enemy("Side", {9, 0, 14});
  auto& centre = Enemy("Centre", {1, 0, 25}, true);
  Enemy("Behind", {0, 0, -12});
  Frames(2);
  EXPECT_EQ(TargetLock::Current(), nullptr);

  lock->ToggleLock();
  EXPECT_EQ(TargetLock::Current(), &centre);
  ASSERT_EQ(events.paths.size(), 1u);
  EXPECT_EQ(events.paths[0], "/Centre");

  centre.GetComponent<eng::NpcAi>()->Damage(50.0f, std::nullopt, nullptr, 0, false);
  Frames(1);
  EXPECT_EQ(TargetLock::Current(), nullptr);
  ASSERT_EQ(events.paths.size(), 2u);
  EXPECT_TRUE(events.paths[1].is_null());

  // With the centre one gone the side one is the nearest in view; the one behind never is.
  EXPECT_TRUE(lock->LockNearestToCentre());
  EXPECT_EQ(TargetLock::Current()->name(), "Side");
  lock->ToggleLock();
  EXPECT_EQ(TargetLock::Current(), nullptr);
}

TEST_F(TargetLockTest, ATapPicksTheEnemyUnderItAndMissesEmptyGround) {
  auto& side = Enemy("Side", {9, 0, 14});
  Enemy("Centre", {1, 0, 25});
  Frames(2);
  const glm::vec3 at =
      eng::Camera::main()->ViewportPoint(side.transform().position() + glm::vec3(0, 1, 0));
  EXPECT_TRUE(lock->LockAt(at.x, at.y));
  EXPECT_EQ(TargetLock::Current(), &side);
  // The sky above the left edge holds nobody: the lock stays.
  EXPECT_FALSE(lock->LockAt(0.02f, 0.05f));
  EXPECT_EQ(TargetLock::Current(), &side);
}

TEST_F(TargetLockTest, DropsBeyondRangeAndTakesNothingOutOfRange) {
  auto& far = Enemy("Far", {0, 0, lock->range + 5});
  Frames(2);
  EXPECT_FALSE(lock->LockNearestToCentre());
  EXPECT_TRUE(events.paths.empty());

  far.transform().SetPosition({0, 0, 20});
  EXPECT_TRUE(lock->LockNearestToCentre());
  far.transform().SetPosition({0, 0, lock->dropRange - 1});
  Frames(1);
  EXPECT_EQ(TargetLock::Current(), &far);  // past the lock range but inside the drop range
  far.transform().SetPosition({0, 0, lock->dropRange + 1});
  Frames(1);
  EXPECT_EQ(TargetLock::Current(), nullptr);
  ASSERT_EQ(events.paths.size(), 2u);
  EXPECT_EQ(events.paths[0], "/Far");
  EXPECT_TRUE(events.paths[1].is_null());
}

TEST_F(TargetLockTest, AnInactiveEnemyIsDroppedAndTheMarkerFollowsTheLock) {
  auto& marker = eng::GameObject::Create("LockMarker");
  marker.SetActive(false);
  lock->marker = &marker;
  auto& enemy = Enemy("Rex", {0, 0, 15});
  Frames(2);
  ASSERT_TRUE(lock->LockNearestToCentre());
  Frames(1);
  EXPECT_TRUE(marker.activeSelf());
  EXPECT_GT(marker.transform().position().y, 2.0f);  // over its head
  enemy.SetActive(false);                            // a small enemy back in its pool
  Frames(1);
  EXPECT_EQ(TargetLock::Current(), nullptr);
  EXPECT_FALSE(marker.activeSelf());
}

}  // namespace
