// The level's enemies as the gameplay scene binds them: each kill adds the experience its kind
// has in the content, once, for the big monsters and for every kind of small enemy alike.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "core/Constants.h"
#include "enemies/EnemyFx.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ai/NpcAi.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "scenes/level/LevelEnemies.h"
#include "scenes/templates/EnemyTemplates.h"

namespace {

// Enemies are made through the level's own builders and checked against the content they were
// built from. BuildBigMonsters returns finished objects, while RegisterSmallEnemyTemplates returns
// names that the engine then instantiates. A kill goes through NpcAi::Damage, and its reward is
// read back from Constants::PlayerXp after some frames. Experience, difficulty and
// enemy_fx::healthScale are global and outlive a single enemy, so the tests measure differences or
// set the value first.
constexpr float kDt = 1.0f / 60;

class LevelEnemies : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    eng::PlayerPrefs::Install(&store_);
    std::vector<std::string> problems;
    content_ = ContentLoader::Load(ARENA_CONTENT_DIR, problems);
    ASSERT_TRUE(content_) << (problems.empty() ? "" : problems.front());
    engine_.emplace();
    // The player is made here because both builders take it by reference.
    player_ = &eng::GameObject::Create("Player");
    player_->SetTag("Player");
  }
  void TearDown() override {
    engine_.reset();
    eng::PlayerPrefs::Install(nullptr);
    eng::Log::SetStderrEnabled(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  // Kills the enemy whose AI is on `animated` and returns the experience the kill added.
  float KillAndTakeExperience(eng::GameObject& animated) {
    eng::NpcAi* ai = animated.GetComponent<eng::NpcAi>();
    EXPECT_NE(ai, nullptr) << animated.name();
    if (!ai) return 0.0f;
    // The experience is a running total over all kills, so only the difference belongs to this
    // enemy.
    const float before = Constants::PlayerXp();
    // Ten times the starting health in one hit kills whatever the enemy's size or difficulty
    // factor.
    ai->Damage(ai->startingHealth * 10, eng::AiTargetType::Player, nullptr, 0, false);
    // The total is read after two frames, so a reward given twice within them would show as a
    // doubled difference.
    Frames(2);
    return Constants::PlayerXp() - before;
  }
  // An unknown kind fails the test and yields 0, so the caller can carry on without a null
  // pointer.
  float ContentXp(const std::string& kind) const {
    const EnemyKind* k = content_->enemies.Find(kind);
    EXPECT_NE(k, nullptr) << kind;
    return k ? k->XpGivesOnDeath : 0.0f;
  }

  eng::MemoryPrefStore store_;
  std::optional<Content> content_;
  std::optional<eng::Engine> engine_;
  eng::GameObject* player_ = nullptr;
};

TEST_F(LevelEnemies, EachBigMonsterGivesItsKindsExperience) {
  auto& enemies = eng::GameObject::Create("Enemies");
  const auto monsters = BuildBigMonsters(*content_, enemies, *player_);
  // Monsters and content entries are paired by index below, so the counts have to agree first.
  ASSERT_EQ(monsters.size(), content_->arena.bigMonsters.size());
  ASSERT_FALSE(monsters.empty());
  // The script's own default is 5: the hydra's 60 shows the content's value arrived.
  EXPECT_EQ(ContentXp("hydra"), 60.0f);
  for (size_t i = 0; i < monsters.size(); ++i) {
    eng::GameObject& monster = *monsters[i];
    // The monster is switched on and given a frame before it is hit, so the kill meets a running
    // enemy.
    monster.SetActive(true);
    Frames(1);
    const std::string& kind = content_->arena.bigMonsters[i].kind;
    EXPECT_FLOAT_EQ(KillAndTakeExperience(monster), ContentXp(kind)) << monster.name();
  }
}

TEST_F(LevelEnemies, EachSmallEnemyGivesItsKindsExperienceOnce) {
  const std::vector<std::string> templates = RegisterSmallEnemyTemplates(*content_, *player_);
  ASSERT_EQ(templates.size(), content_->arena.smallKinds.size());
  ASSERT_FALSE(templates.empty());
  for (size_t i = 0; i < templates.size(); ++i) {
    eng::GameObject* root = engine_->Instantiate(templates[i], glm::vec3(0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(root, nullptr) << templates[i];
    Frames(1);
    // The AI may sit on a ragdoll body child or on the root itself, so the root is used when there
    // is no such child.
    eng::GameObject* body = root->FindChild(enemy_parts::kRagdollBody);
    const std::string& kind = content_->arena.smallKinds[i];
    EXPECT_FLOAT_EQ(KillAndTakeExperience(body ? *body : *root), ContentXp(kind)) << kind;
  }
}

// Easy and Hard put the content's factors on every enemy's health and damage; Normal plays the
// content exactly; the health bars start full at each.
TEST_F(LevelEnemies, EachDifficultysFactorsReachTheEnemiesHealthAndDamage) {
  const auto& factors = content_->combat.difficulty;
  EXPECT_EQ(factors[Constants::kNormal].health, 1.0f);
  EXPECT_EQ(factors[Constants::kNormal].damage, 1.0f);
  // Were this factor 1 as well, the Easy pass below could not tell a scaled enemy from an unscaled
  // one.
  EXPECT_NE(factors[Constants::kEasy].health, 1.0f) << "the shipped content has factors";
  const ArenaContent::Monster& m = content_->arena.bigMonsters.front();
  const EnemyKind& kind = *content_->enemies.Find(m.kind);
  const EnemyKind& small = *content_->enemies.Find(content_->arena.smallKinds.front());
  for (int d : {Constants::kEasy, Constants::kNormal, Constants::kHard}) {
    // The difficulty has to be set before building: the values are checked with no frame run in
    // between, so the factors must already be in what the builders produce.
    Constants::SetDifficulty(d);
    const CombatContent::Factors& f = factors[static_cast<size_t>(d)];
    auto& enemies = eng::GameObject::Create("Enemies");
    // Enemies of earlier passes stay in the scene, but the checks use only the objects returned
    // here.
    const auto monsters = BuildBigMonsters(*content_, enemies, *player_);
    const auto* big = monsters.front()->GetComponent<eng::NpcAi>();
    EXPECT_FLOAT_EQ(big->startingHealth, kind.startingHealth * f.health) << d;
    // Three factors multiply: a base damage of 10 with a monster scale of 2 and a difficulty
    // factor of 1.5 must give 30.
    EXPECT_FLOAT_EQ(big->attacks.front().damage,
                    kind.attacks.front().damage * m.damageScale * f.damage)
        << d;
    EXPECT_FLOAT_EQ(enemy_fx::healthScale, f.health) << d;

    // The templates are registered again in each pass, as the ones from the pass before carry that
    // difficulty's numbers.
    const auto templates = RegisterSmallEnemyTemplates(*content_, *player_);
    eng::GameObject* root =
        engine_->Instantiate(templates.front(), glm::vec3(0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(root, nullptr);
    eng::GameObject* body = root->FindChild(enemy_parts::kRagdollBody);
    const auto* ai = (body ? body : root)->GetComponent<eng::NpcAi>();
    EXPECT_FLOAT_EQ(ai->startingHealth, small.startingHealth * f.health) << d;
    // Small enemies have no damageScale of their own, so only the difficulty factor applies.
    EXPECT_FLOAT_EQ(ai->attacks.front().damage, small.attacks.front().damage * f.damage) << d;
  }
  // The scale is global and still holds the Hard factor, so it is put back to 1 for the tests that
  // follow.
  enemy_fx::healthScale = 1.0f;
}

}  // namespace
