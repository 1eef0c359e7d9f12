/*
 * Checks the small enemies Rex and RexRagdollControl inside the pool that spawns them. SetUp
 * registers a template for each kind, Spawner builds a Spwaningobject that fills its pool from one
 * template, and the tests then call damage, death and respawn methods on the pooled enemies. Death
 * starts timed steps, so the tests note a start time and move the clock with RunUntil to just past
 * each step. The fire flag fireAttack::fromfire and the published health are statics shared by all
 * enemies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/fireAttack.h"
#include "enemies/Rex.h"
#include "enemies/RexRagdollControl.h"
#include "platform/Engine.h"
#include "platform/ai/NpcAi.h"
#include "platform/render/ParticleSystem.h"
#include "play/Spwaningobject.h"
#include "play/play_fixture.h"

namespace {

using eng::GameObject;
using play_test::PlayTest;

class SmallEnemyTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // A static outlives a single test, so a flag left set by one would make the next test's first
    // hit burn.
    fireAttack::fromfire = false;
    engine_->RegisterTemplate("Rex", []() -> GameObject& {
      auto& root = GameObject::Create("Rex");
      auto& rex = root.AddComponent<Rex>();
      auto& bar = GameObject::Create("HPbar", &root);
      rex.HPbar = &bar;
      rex.HP = &Bar("Fill", &bar);
      rex.fire = &GameObject::Create("Burning", &root).AddComponent<eng::ParticleSystem>();
      return root;
    });
    // Here the script sits on Body, a child of the pooled root, with Ragdoll as its hidden
    // sibling. The creation order matters: tests find Body as child 0 and Ragdoll as child 1.
    engine_->RegisterTemplate("RagdollRex", []() -> GameObject& {
      auto& root = GameObject::Create("RagdollRex");
      auto& body = GameObject::Create("Body", &root);
      auto& ragdoll = GameObject::Create("Ragdoll", &root);
      ragdoll.SetActive(false);
      auto& control = body.AddComponent<RexRagdollControl>();
      auto& bar = GameObject::Create("HPbar", &body);
      control.HPbar = &bar;
      control.HP = &Bar("Fill", &bar);
      control.Ragdoll = &ragdoll;
      return root;
    });
  }

  // Makes two more points than enemies, 5 units apart on x: a count of 3 gives points at 0, 5, 10,
  // 15 and 20. The frames run before returning let the spawner fill its pool, which callers index
  // at once.
  Spwaningobject& Spawner(const std::string& kind, int count) {
    std::vector<eng::Ref<GameObject>> spots;
    for (int i = 0; i < count + 2; ++i)
      spots.emplace_back(&Point("Spawn" + std::to_string(i), glm::vec3(5.0f * i, 0, 0)));
    auto& o = Build([&]() -> GameObject& {
      auto& s = GameObject::Create("Spawner");
      auto& c = s.AddComponent<Spwaningobject>();
      c.ObjectsToSpawnAtSatart = count;
      c.Spwan.SmallEnimey = {kind};
      c.Spwan.RandomPostions = spots;
      return s;
    });
    Frames();
    return *o.GetComponent<Spwaningobject>();
  }
  // Looks on the pooled root itself, so it suits the Rex template; the ragdoll kind keeps its
  // script one level down.
  static Rex& RexOf(Spwaningobject& s, size_t i) { return *s.pool()[i]->GetComponent<Rex>(); }
  static bool BarShown(Rex& r) { return r.HPbar->activeSelf(); }
};

TEST_F(SmallEnemyTest, AFireBreathHitBurnsOnceAndAPunchDoesNot) {
  Rex& rex = RexOf(Spawner("Rex", 1), 0);
  // A health of 15 must fill half the bar, so a small enemy's full bar stands for 30.
  eng::NpcAi::publishedHealth = 15.0f;
  // The flag is a one-shot message from the fire attack to the next hit: OnDam starts the burning
  // and clears it, so a later punch does not burn too.
  fireAttack::fromfire = true;
  rex.OnDam();
  EXPECT_TRUE(rex.fire->isPlaying());
  EXPECT_FALSE(fireAttack::fromfire);
  EXPECT_FLOAT_EQ(rex.HP->fillAmount(), 0.5f);
  EXPECT_EQ(Count("one_shot:smallEnemyHit"), 1);
  EXPECT_EQ(Count("one_shot:BigEnemyHit"), 0);
  // Stopped by hand so that the check after the punch shows whether OnDam started it again.
  rex.fire->Stop();
  rex.OnDam();  // a punch leaves the flag alone
  EXPECT_FALSE(rex.fire->isPlaying());
}

TEST_F(SmallEnemyTest, AKillGivesExperienceButCountsNothing) {
  Rex& rex = RexOf(Spawner("Rex", 1), 0);
  rex.XpGivesOnDeath = 8.0f;
  const float xp = Constants::PlayerXp();
  rex.XpGive();
  EXPECT_FLOAT_EQ(Constants::PlayerXp(), xp + 8.0f);
  EXPECT_EQ(GameplayManager::WinCondition, 0);
}

TEST_F(SmallEnemyTest, TheEarliestHiddenEnemyComesBackWithAFreshBar) {
  Spwaningobject& s = Spawner("Rex", 3);
  Rex& first = RexOf(s, 0);
  Rex& second = RexOf(s, 1);
  // The second dies first; a second later the first. At 13 s the second's timer brings back
  // the first (created earlier), whose own bar must come back too.
  const double t0 = eng::Time::time();
  // Two overlapping cycles: a body is hidden 8 s after its death and a respawn follows 5 s later.
  // The second dies at 0 (hidden at 8, timer at 13), the first at 1 (hidden at 9, timer at 14).
  second.Death();
  RunUntil(t0, 1.0);
  first.Death();
  EXPECT_FALSE(BarShown(first));
  EXPECT_FALSE(BarShown(second));
  RunUntil(t0, 8.05);
  EXPECT_FALSE(second.gameObject().activeSelf());
  EXPECT_TRUE(first.gameObject().activeSelf());
  RunUntil(t0, 9.05);
  EXPECT_FALSE(first.gameObject().activeSelf());
  // Emptied so that the full bar checked after the respawn must come from the respawn itself.
  first.HP->SetFillAmount(0.0f);
  first.transform().SetPosition(glm::vec3(500, 0, 500));  // where it fell, away from every point
  RunUntil(t0, 13.05);
  EXPECT_TRUE(first.gameObject().activeSelf());
  bool atAPoint = false;
  // The test does not fix which point is chosen; a match with any one of them passes.
  for (const auto& point : s.Spwan.RandomPostions)
    atAPoint = atAPoint || point->transform().position() == first.transform().position();
  EXPECT_TRUE(atAPoint) << "it comes back at a spawn point";
  EXPECT_FALSE(second.gameObject().activeSelf());
  EXPECT_TRUE(BarShown(first));
  EXPECT_EQ(first.HP->fillAmount(), 1.0f);
  // The first enemy's own timer, due at 1 + 13 = 14 s, now finds the second as the one still
  // hidden and brings it back.
  RunUntil(t0, 14.05);
  EXPECT_TRUE(second.gameObject().activeSelf());
  EXPECT_TRUE(BarShown(second));
}

TEST_F(SmallEnemyTest, ARespawnWithNothingHiddenOnlyClearsTheFlagAndTheRotation) {
  Spwaningobject& s = Spawner("Rex", 2);
  Rex& rex = RexOf(s, 0);
  rex.transform().SetEulerAngles(glm::vec3(0, 45, 0));
  // Hidden by hand while the enemy itself stays active, so a respawn that restored bars without
  // reviving anyone would show up.
  rex.HPbar->SetActive(false);
  // Kept to prove that a respawn finding no hidden enemy does not move an active one to a new
  // point.
  const glm::vec3 other = s.pool()[1]->transform().position();
  fireAttack::fromfire = true;
  rex.respwan();
  EXPECT_FALSE(fireAttack::fromfire);
  EXPECT_NEAR(rex.transform().eulerAngles().y, 0.0f, 1e-4f);
  EXPECT_FALSE(BarShown(rex));  // nothing came back: the bar is left alone
  EXPECT_EQ(s.pool()[1]->transform().position(), other);
}

TEST_F(SmallEnemyTest, EveryRagdollEnemyOfAPoolLivesAndTheFirstIsTheInstance) {
  Spwaningobject& s = Spawner("RagdollRex", 3);
  Frames();
  ASSERT_EQ(s.pool().size(), 3u);
  for (const auto& enemy : s.pool()) {
    // A Ref tests false once its object is destroyed, so this fails if later copies removed
    // themselves because an instance already existed.
    ASSERT_TRUE(enemy);
    EXPECT_TRUE(enemy->transform().children()[0]->gameObject().activeSelf());
  }
  EXPECT_EQ(RexRagdollControl::instance(),
            s.pool()[0]->GetComponentInChildren<RexRagdollControl>(true));
}

TEST_F(SmallEnemyTest, TheRagdollTakesTheBodysPlaceAndTheRespawnSwapsBack) {
  Spwaningobject& s = Spawner("RagdollRex", 1);
  GameObject& root = *s.pool()[0];
  GameObject& body = root.transform().children()[0]->gameObject();
  GameObject& ragdoll = root.transform().children()[1]->gameObject();
  auto& control = *body.GetComponent<RexRagdollControl>();
  // A position and turn unlike the ragdoll's own, so matching values below must have been copied
  // at the moment of death.
  body.transform().SetPosition(glm::vec3(3, 0, 4));
  body.transform().SetEulerAngles(glm::vec3(0, 30, 0));
  const double t0 = eng::Time::time();
  control.Death();
  // Death itself plays no sound; the count of 1 below belongs to this separate call.
  control.dieSound();
  EXPECT_FALSE(body.activeSelf());
  EXPECT_TRUE(ragdoll.activeSelf());
  EXPECT_EQ(ragdoll.transform().position(), glm::vec3(3, 0, 4));
  EXPECT_NEAR(ragdoll.transform().eulerAngles().y, 30.0f, 1e-3f);
  EXPECT_EQ(Count("one_shot:BigEnemyDie"), 1);
  // The pool holds roots: hiding the body alone would never free the enemy for a respawn.
  RunUntil(t0, 10.05);
  EXPECT_FALSE(root.activeSelf());
  // The ragdoll kind hides its root after 10 s and returns 5 s later. With a pool of one, the
  // timer brings back the same enemy, which must also swap body and ragdoll again and show its
  // bar.
  RunUntil(t0, 15.05);
  EXPECT_TRUE(root.activeSelf());
  EXPECT_TRUE(body.activeSelf());
  EXPECT_FALSE(ragdoll.activeSelf());
  EXPECT_TRUE(control.HPbar->activeSelf());
}

}  // namespace
