// The player monster as the gameplay scene builds it: its animator follows the movement
// controller's "Speed", "Grounded", "Jump", "FreeFall" and "MotionSpeed" through idle, walk,
// run, jump and fall, and the camera target is what the controller turns; its clips move parts
// the model has and carry the key-frame events combat runs on; the fire and the beam leave the
// mouth and run through their hit boxes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/PlayerInputState.h"
#include "combat/ThirdPersonController.h"
#include "combat/attacks.h"
#include "content/ContentLoader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "scenes/templates/PlayerMonster.h"

namespace {

constexpr float kDt = 1.0f / 60;

class PlayerMonster : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    eng::PlayerPrefs::Install(&store_);
    std::vector<std::string> problems;
    content_ = ContentLoader::Load(ARENA_CONTENT_DIR, problems);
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
  // World position of a part; the part must exist.
  glm::vec3 At(const char* path) const {
    const eng::GameObject* o = player_->FindChild(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->transform().position() : glm::vec3(0.0f);
  }
  // Whether `p` lies inside the hit box on `path` (the player stands unturned at the origin, so
  // the box is axis-aligned).
  bool InBox(const char* path, glm::vec3 p) const {
    const eng::GameObject* o = player_->FindChild(path);
    const auto* box = o ? o->GetComponent<eng::BoxCollider>() : nullptr;
    if (!box) return false;
    const glm::vec3 d = glm::abs(p - o->transform().TransformPoint(box->center));
    return glm::all(glm::lessThanEqual(d, box->size * 0.5f));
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

struct ClipEvents {
  const char* clip;
  float length;
  std::vector<std::pair<float, const char*>> events;
};

// What combat, the hit volumes, the cooldowns and the sounds rely on, clip by clip.
const ClipEvents kClips[] = {
    {"Idle", 2.0f, {}},
    {"Walk",
     1.0f,
     {{0.25f, "FootsDust1"},
      {0.35f, "FootsDust1off"},
      {0.75f, "FootDust2"},
      {0.85f, "FootDust2off"}}},
    {"Run",
     0.6f,
     {{0.15f, "FootsDust1"},
      {0.2f, "FootsDust1off"},
      {0.45f, "FootDust2"},
      {0.5f, "FootDust2off"}}},
    {"Jump", 0.25f, {}},
    {"Fall", 0.3f, {}},
    {"Punch", 0.9f, {{0.34f, "PunchOn"}, {0.62f, "PunchOf"}, {0.85f, "AllowBtnUse"}}},
    {"JumpAttack",
     1.5f,
     {{0.78f, "JumpVolumeOn"},
      {0.85f, "GenerateCracks"},
      {1.0f, "JumpVolumeOff"},
      {1.4f, "AllowBtnUse"}}},
    {"Fire",
     2.2f,
     {{0.0f, "FireEffectDeActive"}, {0.4f, "fireON"}, {1.8f, "FireOff"}, {2.1f, "AllowBtnUse"}}},
    {"Beam",
     2.0f,
     {{0.3f, "FireEffectActive"},
      {0.38f, "laserboxon"},
      {1.6f, "FireEffectDeActive"},
      {1.9f, "AllowBtnUse"}}},
    {"Death",
     2.0f,
     {{0.0f, "PunchOf"},
      {0.0f, "FireOff"},
      {0.0f, "FireEffectDeActive"},
      {0.0f, "JumpVolumeOff"},
      {0.3f, "SoundDeath"}}},
};

TEST_F(PlayerMonster, EveryClipMovesPartsOfTheModelAndCarriesItsEvents) {
  for (const ClipEvents& want : kClips) {
    SCOPED_TRACE(want.clip);
    const auto clip = content_->anim.Clip(want.clip);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, want.length);
    ASSERT_EQ(clip->events().size(), want.events.size());
    for (size_t i = 0; i < want.events.size(); ++i) {
      EXPECT_NEAR(clip->events()[i].time, want.events[i].first, 1e-4f);
      EXPECT_EQ(clip->events()[i].op, want.events[i].second);
    }
    // A track whose part is missing leaves that part still: a renamed pivot must fail here.
    for (const auto& track : clip->tracks)
      EXPECT_NE(player_->FindChild(track.path), nullptr) << track.path;
    EXPECT_GE(clip->tracks.size(), 15u) << "every joint of the model is keyed";
  }
}

TEST_F(PlayerMonster, FireAndBeamLeaveTheMouthAndRunThroughTheirHitBoxes) {
  eng::GameObject* mouth = player_->FindChild("Model/Head/Mouth");
  ASSERT_NE(mouth, nullptr);
  const glm::vec3 m = mouth->transform().position();
  // At the front of the face, below the eyes, above the lower jaw.
  EXPECT_GT(m.z, At("Model/Head/EyeL").z);
  EXPECT_LT(m.y, At("Model/Head/EyeL").y);
  EXPECT_GT(m.y, At("Model/Head/Jaw/Mandible").y);
  const eng::GameObject* snout = player_->FindChild("Model/Head/Snout");
  ASSERT_NE(snout, nullptr);
  const float snoutTip = snout->transform().position().z + snout->transform().localScale.z;
  EXPECT_NEAR(m.z, snoutTip, 0.15f) << "the mouth is at the tip of the snout";

  struct Attack {
    const char* state;
    const char* box;
    std::vector<float> reach;  // metres along the mouth's forward that must be inside the box
  };
  const Attack attacks[] = {{"Fire", "fireMounth", {0.5f, 2.0f, 3.5f}},
                            {"Beam", "laserBox", {1.0f, 5.0f, 10.0f, 13.0f}}};
  for (const Attack& a : attacks) {
    SCOPED_TRACE(a.state);
    animator_->Play(a.state);
    RunFor(1.0);  // mid-breath, mid-beam
    ASSERT_TRUE(animator_->IsInState(a.state));
    const glm::vec3 from = mouth->transform().position();
    const glm::vec3 dir = mouth->transform().forward();
    for (const char* emitter : {"Model/Head/Mouth/FireParticles", "Model/Head/Mouth/FireSmoke",
                                "Model/Head/Mouth/FireBeam/Ray"})
      EXPECT_LT(glm::distance(At(emitter), from), 1e-4f) << emitter;
    for (float d : a.reach) EXPECT_TRUE(InBox(a.box, from + dir * d)) << d << " m out";
  }
}

}  // namespace
