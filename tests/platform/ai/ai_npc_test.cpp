// The enemy AI: damage and its notifications inside the call, one death per life, the gate,
// a new life on reactivation, chase and attack timing, the launch and recovery, separation,
// and a steady fight frame without heap allocations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "fight_main/FightScenario.h"
#include "platform/Engine.h"
#include "platform/ai/NpcAi.h"
#include "platform/counting_allocator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kDt = 1.0f / 60;

float Flat(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec3(a.x - b.x, 0, a.z - b.z));
}

class NpcAiTest : public ::testing::Test {
 protected:
  NpcAiTest() {
    engine.AddModule(std::make_unique<eng::PhysicsWorld>());
    eng::GameObject::Create("Ground").AddComponent<eng::PlaneCollider>();
    target = &eng::GameObject::Create("Target");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kDt))); }
  // An enemy on the ground at `pos` facing +z, hunting `target`, with one attack.
  eng::NpcAi& Enemy(const glm::vec3& pos, bool body = false) {
    auto& o = eng::GameObject::Create("Enemy");
    o.transform().localPosition = pos + glm::vec3(0, 0.08f, 0);
    o.AddComponent<eng::CharacterController>();
    if (body) {
      o.AddComponent<eng::BoxCollider>().center = {0, 1, 0};
      o.AddComponent<eng::Rigidbody>().isKinematic = true;
    }
    auto& ai = o.AddComponent<eng::NpcAi>();
    ai.target = target;
    ai.startingHealth = 60.0f;
    ai.attacks.push_back({"", 2.0f, 1.0f, 5.7f, 0.5f, 1.0f, 2.5f, 120.0f});
    ai.onTargetHit.AddListener([this](int damage) {
      hits.push_back(damage);
      hitTimes.push_back(static_cast<float>(eng::Time::time()));
    });
    ai.onAttack.AddListener(
        [this] { attackTimes.push_back(static_cast<float>(eng::Time::time())); });
    return ai;
  }
  eng::Engine engine;
  eng::GameObject* target = nullptr;
  std::vector<int> hits;
  std::vector<float> hitTimes, attackTimes;
};

TEST_F(NpcAiTest, DamageNotifiesInsideTheCallAndDeathFiresOncePerLife) {
  auto& ai = Enemy({0, 0, 0});
  struct Seen {
    float published, health;
    bool dead;
  };
  std::vector<Seen> damages, deaths;
  ai.onDamage.AddListener([&] {
    damages.push_back({eng::NpcAi::publishedHealth, ai.health(), ai.isDead()});
  });
  ai.onDeath.AddListener([&] {
    deaths.push_back({eng::NpcAi::publishedHealth, ai.health(), ai.isDead()});
  });
  const struct {
    float amount;
    float health;
    size_t damages, deaths;
  } steps[] = {{20, 40, 1, 0}, {30, 10, 2, 0}, {15, -5, 3, 1}, {10, -5, 3, 1}};
  for (const auto& s : steps) {
    ai.Damage(s.amount, eng::AiTargetType::Player, nullptr, 100, false);
    EXPECT_FLOAT_EQ(ai.health(), s.health);
    ASSERT_EQ(damages.size(), s.damages) << "after " << s.amount;
    ASSERT_EQ(deaths.size(), s.deaths) << "after " << s.amount;
    EXPECT_FLOAT_EQ(damages.back().published, damages.back().health);
  }
  EXPECT_FALSE(damages[2].dead);  // the damage notification comes before the death
  EXPECT_TRUE(deaths[0].dead);
  EXPECT_FLOAT_EQ(deaths[0].published, -5.0f);
  EXPECT_EQ(ai.state(), eng::AiState::Dead);

  // Exactly 0 is dead too, and a reactivated enemy starts a whole new life.
  ai.gameObject().SetActive(false);
  ai.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(ai.health(), 60.0f);
  EXPECT_EQ(ai.state(), eng::AiState::Idle);
  ai.Damage(60, eng::AiTargetType::Player, nullptr, 100, false);
  EXPECT_EQ(deaths.size(), 2u);
}

TEST_F(NpcAiTest, AKillFromInsideTheDamageNotificationStillDiesOnce) {
  auto& ai = Enemy({0, 0, 0});
  int deaths = 0;
  bool again = true;
  ai.onDamage.AddListener([&] {
    if (std::exchange(again, false)) ai.Damage(100, std::nullopt, nullptr, 0, false);
  });
  ai.onDeath.AddListener([&] { ++deaths; });
  ai.Damage(10, eng::AiTargetType::Player, nullptr, 100, false);
  EXPECT_EQ(deaths, 1);
}

TEST_F(NpcAiTest, ChasesAttacksAndLandsTheHitAtItsTime) {
  target->transform().localPosition = {0, 0, 6};
  auto& ai = Enemy({0, 0, 0});
  Seconds(1.0f);
  EXPECT_EQ(ai.state(), eng::AiState::Chase);
  Seconds(2.0f);
  ASSERT_FALSE(attackTimes.empty());
  EXPECT_LE(Flat(ai.transform().position(), target->transform().position()), 2.05f);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0], 5);  // the whole-number part
  EXPECT_NEAR(hitTimes[0] - attackTimes[0], 0.5f, kDt * 1.5f);
  Seconds(4.0f);
  // One hit per attack, attacks a length plus a cooldown apart.
  ASSERT_GE(attackTimes.size(), 3u);
  EXPECT_NEAR(attackTimes[1] - attackTimes[0], 2.0f, kDt * 2.5f);
  EXPECT_EQ(hits.size(), attackTimes.size());
}

// An enemy facing its target turns by nothing frame after frame; whoever turns it or its
// target next, the turn starts from where it stands and heads for where the target is.
TEST_F(NpcAiTest, AnEnemyTurnsFromItsHeadingNowTowardsItsTargetNow) {
  target->transform().localPosition = {0, 0, 1.8f};  // in reach: it stands and faces it
  auto& ai = Enemy({0, 0, 0});
  ai.turnSpeed = 90.0f;  // 1.5 degrees a frame
  const auto yaw = [&] {
    const glm::vec3 f = ai.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  };
  Seconds(1.0f);
  EXPECT_NEAR(yaw(), 0.0f, 0.01f);
  ai.transform().SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
  Frames(1);
  EXPECT_NEAR(yaw(), -88.5f, 0.01f);
  target->transform().localPosition = {-1.8f, 0, 0};
  Frames(1);
  EXPECT_NEAR(yaw(), -90.0f, 0.01f);
  Frames(30);
  EXPECT_NEAR(yaw(), -90.0f, 0.01f);
}

// Kills an enemy from its Update at a set frame: between the enemies' own Updates.
class Killer final : public eng::Behaviour {
  ENG_COMPONENT(Killer)
 public:
  void Update() override {
    if (victim && ++frames == at) victim->Damage(1000.0f, std::nullopt, nullptr, 0, false);
  }
  eng::NpcAi* victim = nullptr;
  int at = 0, frames = 0;
};
inline const eng::OpTable& Killer::Ops() const {
  static const eng::OpTable table;
  return table;
}

// An enemy queued behind another waits; once the one in front is dead it goes on, in the very
// frame the blow fell, although the crowd was filed before it.
TEST_F(NpcAiTest, AQueueStopsGivingWayToTheDeadInTheFrameTheyDie) {
  target->transform().localPosition = {0, 0, 10};
  auto& front = Enemy({0, 0, 2});
  front.moveSpeed = 0.0f;  // chases, standing
  auto& killer = eng::GameObject::Create("Killer").AddComponent<Killer>();
  auto& back = Enemy({0, 0, 0.5f});
  killer.victim = &front;
  killer.at = 40;
  Frames(39);
  const float waiting = back.transform().position().z;
  Frames(1);
  ASSERT_TRUE(front.isDead());
  EXPECT_LT(waiting, 0.6f);                                   // it had waited behind
  EXPECT_GT(back.transform().position().z, waiting + 0.03f);  // 3 m/s for a frame: 0.05 m
}

TEST_F(NpcAiTest, NoHitWhenTheTargetLeftRangeOrTheFront) {
  const struct {
    const char* name;
    glm::vec3 moveTo;
  } cases[] = {{"out of range", {0, 0, 4.4f}}, {"behind", {0, 0, -1.5f}}};
  for (const auto& c : cases) {
    hits.clear();
    attackTimes.clear();
    target->transform().localPosition = {0, 0, 1.8f};
    auto& ai = Enemy({0, 0, 0});
    ai.turnSpeed = 0.0f;  // keeps facing +z
    ai.onAttack.AddListener([&] { target->transform().localPosition = c.moveTo; });
    Frames(10);
    ASSERT_EQ(attackTimes.size(), 1u) << c.name;
    Seconds(0.8f);
    EXPECT_TRUE(hits.empty()) << c.name;
    eng::Destroy(ai.gameObject());
    Frames(1);
  }
}

TEST_F(NpcAiTest, AClosedGateDropsHitsAndHoldsStill) {
  bool open = false;
  target->transform().localPosition = {0, 0, 1.8f};
  auto& near = Enemy({0, 0, 0});
  near.gate = [&] { return open; };
  auto& far = Enemy({10, 0, 0});
  far.gate = [&] { return open; };
  Frames(5);
  const glm::vec3 farStart = far.transform().position();
  Seconds(3.0f);
  EXPECT_TRUE(hits.empty());
  EXPECT_LT(Flat(far.transform().position(), farStart), 0.01f);

  // A hit already under way is dropped when the gate closes before it lands.
  open = true;
  bool closeOnce = true;
  near.onAttack.AddListener([&] { open = open && !std::exchange(closeOnce, false); });
  Seconds(1.0f);
  EXPECT_FALSE(attackTimes.empty());
  EXPECT_TRUE(hits.empty());
  open = true;
  Seconds(3.0f);
  EXPECT_FALSE(hits.empty());
  EXPECT_LT(Flat(far.transform().position(), target->transform().position()), 3.0f);
}

TEST_F(NpcAiTest, EnemiesKeepTheirDistanceInACrowd) {
  target->transform().localPosition = {0, 0, 12};
  std::vector<eng::NpcAi*> crowd;
  for (int i = 0; i < 4; ++i) crowd.push_back(&Enemy({0.05f * static_cast<float>(i), 0, 0}));
  Seconds(6.0f);
  for (size_t i = 0; i < crowd.size(); ++i)
    for (size_t j = i + 1; j < crowd.size(); ++j)
      EXPECT_GT(Flat(crowd[i]->transform().position(), crowd[j]->transform().position()), 1.0f)
          << i << " and " << j;
}

// A crowd closing on one target from all sides: the front rank reaches it, the rest flow round
// and queue behind at their spacing instead of pressing into the ones in front (which packed a
// large crowd to the capsules' contact, and its physics pairs with it).
TEST_F(NpcAiTest, ACrowdSurroundsItsTargetAtItsSpacing) {
  for (const float spacing : {1.5f, 2.5f}) {
    SCOPED_TRACE(spacing);
    std::vector<eng::NpcAi*> crowd;
    for (int ring = 0; ring < 3; ++ring)
      for (int i = 0; i < 16; ++i) {
        const float angle = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f * ring) / 16;
        const float r = 9.0f + 2.5f * static_cast<float>(ring);
        eng::NpcAi& ai = Enemy({r * std::cos(angle), 0, r * std::sin(angle)});
        ai.separation = spacing;
        crowd.push_back(&ai);
      }
    Seconds(8.0f);
    std::vector<float> nearest;
    int front = 0;
    for (const eng::NpcAi* a : crowd) {
      float best = 1e9f;
      for (const eng::NpcAi* b : crowd)
        if (a != b)
          best = std::min(best, Flat(a->transform().position(), b->transform().position()));
      nearest.push_back(best);
      if (Flat(a->transform().position(), target->transform().position()) < 2.5f) ++front;
    }
    std::sort(nearest.begin(), nearest.end());
    EXPECT_GT(nearest[nearest.size() / 2], 0.9f * spacing) << "the median gap";
    EXPECT_GT(nearest.front(), std::min(0.7f * spacing, 1.05f)) << "the closest two";
    EXPECT_GE(front, 3) << "the front rank reached the target";
    for (eng::NpcAi* a : crowd) eng::Destroy(a->gameObject());
    Frames(1);
  }
}

TEST_F(NpcAiTest, ALaunchedEnemyIsLeftToPhysicsAndRecoversOnTheGround) {
  target->transform().localPosition = {0, 0, 40};
  auto& ai = Enemy({0, 0, 0}, true);
  ai.detectionRadius = 50.0f;
  ai.loseRadius = 60.0f;
  auto& rb = *ai.gameObject().GetComponent<eng::Rigidbody>();
  rb.mass = 10.0f;  // 3000 N for one step: 5 m/s
  Seconds(1.0f);
  // Kinematic: the controller moves it, the body follows.
  const glm::vec3 moved = ai.transform().position();
  EXPECT_GT(moved.z, 2.0f);
  EXPECT_NEAR(moved.y, 0.0f, 0.15f);

  rb.isKinematic = false;
  rb.AddExplosionForce(3000, moved + glm::vec3(0, 0, -1), 60, 10);
  rb.useGravity = true;
  float highest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    highest = std::max(highest, ai.transform().position().y);
  }
  EXPECT_GT(highest, 0.8f);
  EXPECT_FALSE(rb.isKinematic);
  Seconds(6.0f);
  EXPECT_TRUE(rb.isKinematic);
  const glm::vec3 up = ai.transform().rotation() * glm::vec3(0, 1, 0);
  EXPECT_GT(up.y, 0.999f);
  const glm::vec3 rested = ai.transform().position();
  Seconds(1.0f);
  EXPECT_LT(Flat(ai.transform().position(), target->transform().position()),
            Flat(rested, target->transform().position()) - 1.0f);  // hunting again
}

// With every hit shown: hit-stop, flash, a number and sparks, and the camera shaking.
TEST(NpcAiFight, ASteadyFightFrameMakesNoHeapAllocation) {
  fight::Scenario scenario(30);
  scenario.Frames(1200);  // the crowd has met the player, died and come back
  const fight::Counts before = scenario.counts;
  counting_allocator::Start();
  scenario.Frames(600);
  EXPECT_EQ(counting_allocator::Stop(), 0);
  EXPECT_GT(scenario.counts.hits, before.hits);
  EXPECT_GT(scenario.counts.deaths, before.deaths);
  EXPECT_GT(scenario.counts.respawns, before.respawns);
  EXPECT_GT(scenario.counts.entries, before.entries);
  EXPECT_GT(scenario.counts.shown, before.shown + eng::HitFeedback::kNumbers)
      << "every number label was reused at least once";
}

}  // namespace
