// The player monster as the gameplay scene builds it: its animator follows the movement
// controller's "Speed", "Grounded", "Jump", "FreeFall" and "MotionSpeed" through idle, walk,
// run, jump and fall, and the camera target is what the controller turns.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "combat/PlayerInputState.h"
#include "combat/ThirdPersonController.h"
#include "combat/attacks.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/anim/Animator.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "scenes/Content.h"
#include "scenes/templates/PlayerMonster.h"

namespace {

constexpr float kDt = 1.0f / 60;

class PlayerMonster : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    eng::PlayerPrefs::Install(&store_);
    std::vector<std::string> problems;
    content_ = Content::Load(ARENA_CONTENT_DIR, problems);
    ASSERT_TRUE(content_);
    engine_.emplace();
    eng::GameObject::Create("Ground").AddComponent<eng::PlaneCollider>();
    eng::GameObject::Create("Main Camera").SetTag("MainCamera");
    player_ = &BuildPlayerMonster(*content_);
    input_ = player_->GetComponent<PlayerInputState>();
    move_ = player_->GetComponent<ThirdPersonController>();
    animator_ = player_->GetComponent<eng::Animator>();
    ASSERT_TRUE(input_ && move_ && animator_);
  }
  void TearDown() override {
    engine_.reset();
    eng::PlayerPrefs::Install(nullptr);
    eng::Log::SetStderrEnabled(true);
  }
  void RunFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine_->Frame(kDt);
  }

  eng::MemoryPrefStore store_;
  std::optional<Content> content_;
  std::optional<eng::Engine> engine_;
  eng::GameObject* player_ = nullptr;
  PlayerInputState* input_ = nullptr;
  ThirdPersonController* move_ = nullptr;
  eng::Animator* animator_ = nullptr;
};

TEST_F(PlayerMonster, AnimatorFollowsTheMovement) {
  EXPECT_EQ(player_->tag(), "Player");
  EXPECT_EQ(move_->CameraTarget.Get(), player_->FindChild("CameraTarget"));
  RunFor(0.6);
  EXPECT_EQ(animator_->GetCurrentStateName(), "Idle");
  EXPECT_TRUE(animator_->GetBool("Grounded"));

  input_->MoveInput(glm::vec2(0, 1));
  RunFor(1.0);
  EXPECT_EQ(animator_->GetCurrentStateName(), "Walk");
  EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), move_->animationBlend());
  EXPECT_FLOAT_EQ(animator_->GetFloat("MotionSpeed"), 1.0f);

  input_->SprintInput(true);
  RunFor(1.0);
  EXPECT_EQ(animator_->GetCurrentStateName(), "Run");

  // Record the states passed through from the jump to the landing.
  std::vector<std::string> states;
  bool jumped = false, fell = false;
  input_->JumpInput(true);
  input_->MoveInput(glm::vec2(0));
  input_->SprintInput(false);
  for (int i = 0; i < 150; ++i) {
    engine_->Frame(kDt);
    jumped = jumped || animator_->GetBool("Jump");
    fell = fell || (animator_->GetBool("FreeFall") && !animator_->GetBool("Grounded"));
    const std::string now(animator_->GetCurrentStateName());
    if (states.empty() || states.back() != now) states.push_back(now);
  }
  EXPECT_TRUE(jumped);
  EXPECT_TRUE(fell) << "a jump lasts longer than FallTimeout";
  EXPECT_EQ(states, (std::vector<std::string>{"Run", "Jump", "Fall", "Idle"}));
  EXPECT_TRUE(animator_->GetBool("Grounded"));
  EXPECT_FALSE(animator_->GetBool("FreeFall"));
}

// The beam's reach factor comes from the content and is published for the beam when the
// combat controller wakes, which in a scene is after the builder has set its fields.
TEST_F(PlayerMonster, TheContentsBeamReachReachesTheBeam) {
  const float saved = attacks::laserlenght;
  content_->combat.laserLenght = 2.5f;
  engine_->RegisterTemplate("Reach",
                            [this]() -> eng::GameObject& { return BuildPlayerMonster(*content_); });
  eng::GameObject* built = engine_->Instantiate("Reach", glm::vec3(0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(built, nullptr);
  EXPECT_FLOAT_EQ(built->GetComponent<attacks>()->laserLenght, 2.5f);
  EXPECT_FLOAT_EQ(attacks::laserlenght, 2.5f);
  attacks::laserlenght = saved;
}

}  // namespace
