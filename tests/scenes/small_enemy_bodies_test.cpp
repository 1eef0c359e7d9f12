// The small enemies' bodies as data/enemies.json ships them, under the player's real jump
// launch and beam push: a launched one rises at least 2 m and comes down on its feet, a pushed
// one slides at least 1.5 m, and no body ever goes below the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/JumpAttack.h"
#include "combat/attacks.h"
#include "combat/laserattack.h"
#include "content/ContentLoader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ai/NpcAi.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/templates/EnemyTemplates.h"

namespace {

constexpr float kDt = 1.0f / 60;
// The box stands on the feet, so resting, walking or sliding neither sinks below the ground.
// Only a landing from metres up digs in, a few centimetres for the few fixed steps the contact
// takes to push it out: a step of a fall at 7 m/s is 12 cm.
constexpr float kGround = -0.02f;   // metres: contact slop
constexpr float kLanding = -0.05f;  // metres
constexpr int kLandingFrames = 6;   // 0.1 s

class SmallEnemyBodies : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::string> problems;
    content_ = ContentLoader::Load(ARENA_CONTENT_DIR, problems);
    for (const auto& p : problems) ADD_FAILURE() << p;
  }
  void SetUp() override {
    ASSERT_TRUE(content_);
    eng::Log::SetStderrEnabled(false);
    engine_.emplace();
    engine_->AddModule(std::make_unique<eng::PhysicsWorld>());
    RegisterEnemyTemplates(*engine_, *content_);
    eng::GameObject::Create("Ground").AddComponent<eng::PlaneCollider>();
    attacks::JumpDamVal = 1;
    attacks::laserDamVal = 1;
    eng::GameObject* root = engine_->Instantiate(GetParam(), glm::vec3(0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(root, nullptr);
    body_ = std::string_view(GetParam()) == "RagdollRex"
                ? root->FindChild(enemy_parts::kRagdollBody)
                : root;
    ASSERT_NE(body_, nullptr);
    rb_ = body_->GetComponent<eng::Rigidbody>();
    box_ = body_->GetComponent<eng::BoxCollider>();
    ai_ = body_->GetComponent<eng::NpcAi>();
    ASSERT_TRUE(rb_ && box_ && ai_);
    Frames(10);  // standing on the ground, idle: nothing to hunt
  }
  void TearDown() override {
    engine_.reset();
    eng::Log::SetStderrEnabled(true);
  }

  // Runs frames, keeping the feet's highest and lowest heights and the box's lowest corner.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine_->Frame(kDt);
      const float feet = body_->transform().position().y;
      highest_ = std::max(highest_, feet);
      lowest_ = std::min(lowest_, feet);
      lowestCorner_ = std::min(lowestCorner_, LowestCorner());
      framesBelow_ += feet < kGround;
    }
  }
  float LowestCorner() const {
    float low = 1e9f;
    const glm::vec3 half = box_->size * 0.5f;
    for (int c = 0; c < 8; ++c) {
      const glm::vec3 corner =
          box_->center +
          glm::vec3(c & 1 ? half.x : -half.x, c & 2 ? half.y : -half.y, c & 4 ? half.z : -half.z);
      low = std::min(low, body_->transform().TransformPoint(corner).y);
    }
    return low;
  }
  void ResetExtremes() {
    highest_ = -1e9f;
    lowest_ = lowestCorner_ = 1e9f;
    framesBelow_ = 0;
  }
  // The player's jump volume, landing `distance` metres in front of the enemy (as the
  // player's model carries it, its centre half a metre up).
  void Launch(float distance) {
    auto& volume = eng::GameObject::Create("JumpVolume");
    volume.transform().SetPosition(glm::vec3(0, 0.5f, distance));
    auto& sphere = volume.AddComponent<eng::SphereCollider>();
    sphere.radius = 3.5f;
    sphere.isTrigger = true;
    volume.AddComponent<JumpAttack>();
    ResetExtremes();
    Frames(2);
    volume.SetActive(false);
  }
  void Push() {
    auto& volume = eng::GameObject::Create("Beam");
    volume.transform().SetPosition(body_->transform().position() + glm::vec3(0, 1, 0));
    auto& box = volume.AddComponent<eng::BoxCollider>();
    box.size = glm::vec3(1.0f);
    box.isTrigger = true;
    volume.AddComponent<laserattack>();
    ResetExtremes();
    Frames(2);
    volume.SetActive(false);
  }

  static inline std::optional<Content> content_;
  std::optional<eng::Engine> engine_;
  eng::GameObject* body_ = nullptr;
  eng::Rigidbody* rb_ = nullptr;
  eng::BoxCollider* box_ = nullptr;
  eng::NpcAi* ai_ = nullptr;
  float highest_ = -1e9f, lowest_ = 1e9f, lowestCorner_ = 1e9f;
  int framesBelow_ = 0;  // frames whose feet ended below the ground
};

TEST_P(SmallEnemyBodies, AJumpLaunchRisesTwoMetresAndComesDownOnItsFeet) {
  for (float distance : {1.5f, 4.0f}) {
    SCOPED_TRACE(distance);
    body_->transform().SetPosition(glm::vec3(0));
    Frames(5);
    Launch(distance);
    ASSERT_FALSE(rb_->isKinematic) << "launched";
    Frames(5 * 60);
    EXPECT_GE(highest_, 2.0f) << "metres risen";
    EXPECT_GE(lowestCorner_, kLanding) << "the landing digs in no deeper than one step";
    EXPECT_LE(framesBelow_, kLandingFrames) << "and for no longer than a tenth of a second";
    EXPECT_TRUE(rb_->isKinematic) << "the AI took the body back once it lay still";
    EXPECT_NEAR(body_->transform().position().y, 0.0f, 0.1f) << "back on the ground";
    EXPECT_GT(glm::dot(body_->transform().up(), glm::vec3(0, 1, 0)), 0.95f) << "on its feet";
    printf("%s launched from %.1f m: rose %.2f m, lowest %.3f m, %d frame(s) below\n", GetParam(),
           distance, highest_, lowestCorner_, framesBelow_);
  }
}

TEST_P(SmallEnemyBodies, ABeamPushSlidesOneAndAHalfMetresOnTheGround) {
  // Straight from standing, and after a launch has left gravity on.
  for (bool launchedFirst : {false, true}) {
    SCOPED_TRACE(launchedFirst);
    if (launchedFirst) {
      Launch(2.0f);
      Frames(5 * 60);
    }
    const glm::vec3 from = body_->transform().position();
    Push();
    Frames(3 * 60);
    const glm::vec3 moved = body_->transform().position() - from;
    const float slid = glm::length(glm::vec3(moved.x, 0, moved.z));
    EXPECT_GE(slid, 1.5f) << "metres slid";
    EXPECT_GE(lowest_, kGround) << "the feet stay on the ground";
    EXPECT_GE(lowestCorner_, kGround) << "and so does the box";
    EXPECT_LE(highest_, from.y + 0.1f) << "slides on the ground, does not float up";
    printf("%s pushed%s: slid %.2f m, feet %.3f..%.3f\n", GetParam(),
           launchedFirst ? " after a launch" : "", slid, lowest_, highest_);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SmallEnemyBodies,
                         ::testing::Values("SmallRex", "SpikeRex", "RagdollRex"));

}  // namespace
