// The automation's enemy hit: the same damage call as a landed hit of the player's volumes,
// checked before it runs, and nothing done to an object without an enemy AI.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "combat/HitVolume.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ai/NpcAi.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/automation/EnemyHit.h"

namespace {

using nlohmann::json;

// Deals the same damage through HitEnemy and through hit_volume::DealDamage and compares the
// health left, then checks CheckEnemyHit on JSON values alone. Each test has its own engine with a
// physics world, in which Enemy makes an NpcAi with 100 health. SetUp turns off the log's stderr
// output through a static switch, so TearDown has to turn it on again for the tests that follow.
class EnemyHit : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    engine_.AddModule(std::make_unique<eng::PhysicsWorld>());
  }
  void TearDown() override { eng::Log::SetStderrEnabled(true); }
  eng::NpcAi& Enemy(const char* name) {
    auto& ai = eng::GameObject::Create(name).AddComponent<eng::NpcAi>();
    ai.startingHealth = 100.0f;
    // The frame runs after startingHealth is set, so the enemy enters the test with its 100
    // health.
    engine_.Frame(1.0f / 60);
    return ai;
  }

  eng::Engine engine_;
};

TEST_F(EnemyHit, DealsWhatAHitVolumeDeals) {
  eng::NpcAi& byStep = Enemy("ByStep");
  eng::NpcAi& byVolume = Enemy("ByVolume");
  ASSERT_TRUE(HitEnemy(byStep.gameObject(), json{{"path", "ByStep"}, {"amount", 30}}));
  hit_volume::DealDamage(byVolume, 30);
  EXPECT_FLOAT_EQ(byStep.health(), 70.0f);
  EXPECT_FLOAT_EQ(byStep.health(), byVolume.health());

  // The second hit takes exactly the 70 that were left, so reaching zero already counts as death.
  ASSERT_TRUE(HitEnemy(byStep.gameObject(), json{{"path", "ByStep"}, {"amount", 70}}));
  EXPECT_TRUE(byStep.isDead());
}

TEST_F(EnemyHit, AnObjectWithoutAnAiIsNotHit) {
  auto& rock = eng::GameObject::Create("Rock");
  EXPECT_FALSE(HitEnemy(rock, json{{"path", "Rock"}, {"amount", 5}}));
}

TEST_F(EnemyHit, ValuesAreCheckedBeforeTheyRun) {
  struct Case {
    json value;
    const char* problem;
  };
  // The text "5" is refused because the amount has to be a JSON number, and 1e308 because it is a
  // number outside the range.
  const Case cases[] = {
      {json{{"path", "E"}, {"amount", 5}}, ""},
      {json::array(), "needs an object with path and amount"},
      {json{{"amount", 5}}, "path: needs a string"},
      {json{{"path", "E"}, {"amount", "5"}}, "amount: needs a number from -1000000 to 1000000"},
      {json{{"path", "E"}, {"amount", 1e308}}, "amount: needs a number from -1000000 to 1000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckEnemyHit(c.value), c.problem) << c.value.dump();
}

}  // namespace
