// The four attack hit volumes with real trigger entries on a headless physics world: enemies
// walk (are moved) into live volumes and the frames deliver the entries. Re-entry, the beam's
// push window, the fire mark seen by the damage reaction, and the jump launch with the AI
// taking the body back once it rests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/JumpAttack.h"
#include "combat/PunchAttack.h"
#include "combat/attacks.h"
#include "combat/fireAttack.h"
#include "combat/laserattack.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ai/NpcAi.h"
#include "platform/device/none/RecordingDevice.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr float kEnemyHealth = 100.0f;
// Each volume has a station of its own along x, far enough apart that no enemy touches two.
const glm::vec3 kPunchAt{0, 0, 0}, kBeamAt{30, 0, 0}, kFireAt{60, 0, 0}, kJumpAt{90, 0, 0};
const glm::vec3 kAway{0, 0, -40};  // where an enemy stands when it is in no volume

struct Hit {
  std::string enemy;
  float health;
  bool fromfire;  // as the damage reaction sees it
};

class HitVolumes : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    engine_.AddModule(std::make_unique<eng::PhysicsWorld>());
    device_ = &engine_.AddModule(std::make_unique<eng::RecordingDevice>());
    eng::GameObject::Create("Ground").AddComponent<eng::PlaneCollider>();
    attacks::PunchDamVal = 8;
    attacks::JumpDamVal = 10;
    attacks::laserDamVal = 6;
    attacks::FireDamVal = 7;
    fireAttack::fromfire = false;

    auto& punch = Station("Punch", kPunchAt);
    auto& capsule = punch.AddComponent<eng::CapsuleCollider>();
    capsule.isTrigger = true;
    capsule.radius = 0.6f;
    capsule.height = 3.0f;
    capsule.direction = 2;
    punchEffect_ = &eng::GameObject::Create("Puncheffect", &punch);
    punchEffect_->SetActive(false);
    punch.AddComponent<PunchAttack>().Puncheffect = punchEffect_;
    punchVolume_ = &capsule;

    auto& beam = Station("laserBox", kBeamAt);
    auto& beamBox = beam.AddComponent<eng::BoxCollider>();
    beamBox.isTrigger = true;
    beamBox.size = {1.4f, 1.4f, 10.0f};
    beam_ = &beam.AddComponent<laserattack>();
    beamVolume_ = &beamBox;

    auto& fire = Station("fireMounth", kFireAt);
    auto& fireBox = fire.AddComponent<eng::BoxCollider>();
    fireBox.isTrigger = true;
    fireBox.size = {3.0f, 2.6f, 4.5f};
    fire.AddComponent<fireAttack>();

    auto& jump = Station("JumpVolume", kJumpAt);
    auto& sphere = jump.AddComponent<eng::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 3.5f;
    jump.AddComponent<JumpAttack>();
    jumpVolume_ = &jump;
    Frames(1);
  }
  void TearDown() override {
    fireAttack::fromfire = false;
    eng::Log::SetStderrEnabled(true);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(kDt);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kDt))); }

  // A volume's object, 1 m up and centred 2 m ahead of its station, facing +z.
  eng::GameObject& Station(const char* name, const glm::vec3& at) {
    auto& o = eng::GameObject::Create(name);
    o.transform().localPosition = at + glm::vec3(0, 1, 2);
    return o;
  }

  // An enemy standing on the ground away from every volume; its damage reactions are recorded.
  eng::NpcAi& Enemy(const std::string& name, const char* tag) {
    auto& o = eng::GameObject::Create(name);
    o.SetTag(tag);
    o.transform().localPosition = kAway + glm::vec3(static_cast<float>(enemies_++) * 4, 0.05f, 0);
    auto& ai = o.AddComponent<eng::NpcAi>();
    ai.startingHealth = kEnemyHealth;
    ai.hitReactionTime = 0.0f;
    const eng::Ref<eng::NpcAi> self(&ai);
    ai.onDamage.AddListener([this, self, name] {
      hits_.push_back({name, self ? self->health() : 0.0f, fireAttack::fromfire});
    });
    return ai;
  }
  // A big enemy walks on a character capsule, which is what enters the volumes.
  eng::NpcAi& Big(const std::string& name) {
    eng::NpcAi& ai = Enemy(name, "EnemyAi");
    ai.gameObject().AddComponent<eng::CharacterController>();
    return ai;
  }
  // A small enemy: a kinematic body without gravity whose box collider enters the volumes.
  eng::NpcAi& Small(const std::string& name) {
    eng::NpcAi& ai = Enemy(name, "SmallAI");
    auto& box = ai.gameObject().AddComponent<eng::BoxCollider>();
    box.center = {0, 1, 0};
    box.size = {1, 2, 1};
    auto& rb = ai.gameObject().AddComponent<eng::Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    rb.mass = 10.0f;
    return ai;
  }

  // Moves the enemy's feet to `offset` from the station and runs the frame that sees it.
  void Put(eng::NpcAi& ai, const glm::vec3& station, const glm::vec3& offset = {0, 0, 2}) {
    ai.transform().SetPosition(station + offset + glm::vec3(0, 0.05f, 0));
    Frames(1);
  }
  void Leave(eng::NpcAi& ai) { Put(ai, kAway, {0, 0, 0}); }

  std::vector<Hit> HitsOf(const std::string& enemy) const {
    std::vector<Hit> out;
    for (const Hit& h : hits_)
      if (h.enemy == enemy) out.push_back(h);
    return out;
  }
  int Vibrations() const {
    int n = 0;
    for (const auto& c : device_->calls()) n += c.op == "vibrate";
    return n;
  }

  eng::Engine engine_;
  eng::RecordingDevice* device_ = nullptr;
  eng::CapsuleCollider* punchVolume_ = nullptr;
  eng::BoxCollider* beamVolume_ = nullptr;
  eng::GameObject* punchEffect_ = nullptr;
  eng::GameObject* jumpVolume_ = nullptr;
  laserattack* beam_ = nullptr;
  std::vector<Hit> hits_;
  int enemies_ = 0;
  eng::LogCapture log_;
};

TEST_F(HitVolumes, APunchVolumeEnteredTwiceDamagesTwice) {
  const struct {
    const char* name;
    bool toggle;  // else it leaves and comes back
  } cases[] = {{"leaves and comes back", false},
               {"the volume goes off and on while it stays inside", true}};
  for (const auto& c : cases) {
    const std::string name = std::string("big, ") + c.name;
    eng::NpcAi& ai = Big(name);
    Frames(2);
    const int vibrations = Vibrations();
    punchEffect_->SetActive(false);
    Put(ai, kPunchAt);
    ASSERT_EQ(HitsOf(name).size(), 1u) << c.name;
    EXPECT_FLOAT_EQ(HitsOf(name)[0].health, kEnemyHealth - 8) << c.name;
    EXPECT_TRUE(punchEffect_->activeSelf()) << c.name;
    EXPECT_EQ(Vibrations(), vibrations + 1) << c.name;
    Frames(3);
    EXPECT_EQ(HitsOf(name).size(), 1u) << c.name << ": staying inside is one entry";
    if (c.toggle) {
      punchVolume_->SetEnabled(false);
      Frames(1);
      punchVolume_->SetEnabled(true);
      Frames(1);
    } else {
      Leave(ai);
      Put(ai, kPunchAt);
    }
    ASSERT_EQ(HitsOf(name).size(), 2u) << c.name;
    EXPECT_FLOAT_EQ(HitsOf(name)[1].health, kEnemyHealth - 16) << c.name;
    EXPECT_TRUE(log_.Contains("punch call dam")) << c.name;
    Leave(ai);
    log_.Clear();
  }
  // Small enemies take the punch alike.
  eng::NpcAi& small = Small("small");
  Frames(2);
  Put(small, kPunchAt);
  ASSERT_EQ(HitsOf("small").size(), 1u);
  EXPECT_FLOAT_EQ(HitsOf("small")[0].health, kEnemyHealth - 8);
  EXPECT_TRUE(small.gameObject().GetComponent<eng::Rigidbody>()->isKinematic)
      << "the punch pushes nothing";
}

// Only the two enemy tags take damage: an AI under any other tag (the player's own monster, an
// untagged prop) walks through every volume untouched, in either enemy's shape.
TEST_F(HitVolumes, EveryVolumeDamagesOnlyTheEnemyTags) {
  const glm::vec3 stations[] = {kPunchAt, kBeamAt, kFireAt, kJumpAt};
  std::vector<eng::NpcAi*> others = {&Big("walker"), &Small("body")};
  others[0]->gameObject().SetTag("Player");
  others[1]->gameObject().SetTag("Untagged");
  Frames(2);
  for (eng::NpcAi* ai : others) {
    for (const glm::vec3& at : stations) {
      Put(*ai, at);
      Frames(2);
      Leave(*ai);
    }
  }
  EXPECT_TRUE(hits_.empty()) << hits_.size() << " hits, the first on " << hits_.front().enemy;
  EXPECT_EQ(Vibrations(), 0);
}

TEST_F(HitVolumes, TheBeamPushesOneSmallEnemyPerTwoSecondsAndHitsBigOnesOnEveryEntry) {
  eng::NpcAi& first = Small("first");
  eng::NpcAi& second = Small("second");
  eng::NpcAi& big = Big("big");
  Frames(2);
  auto& firstBody = *first.gameObject().GetComponent<eng::Rigidbody>();
  auto& secondBody = *second.gameObject().GetComponent<eng::Rigidbody>();

  Put(first, kBeamAt, {0, 0, 1});
  ASSERT_EQ(HitsOf("first").size(), 1u);
  EXPECT_FLOAT_EQ(HitsOf("first")[0].health, kEnemyHealth - 6);
  EXPECT_FALSE(firstBody.isKinematic);
  EXPECT_TRUE(beam_->pushing());
  EXPECT_TRUE(log_.Contains("namefirst"));
  EXPECT_TRUE(log_.Contains("call"));
  Frames(1);
  // 5 N s straight back from where it faces (+z), on 10 kg.
  EXPECT_NEAR(firstBody.velocity().z, -0.5f, 0.05f);

  Put(second, kBeamAt, {0, 0, 4});
  EXPECT_TRUE(HitsOf("second").empty()) << "a second small enemy within 2 s is ignored";
  EXPECT_TRUE(secondBody.isKinematic);

  // The big one is hit on every entry while the push runs.
  Put(big, kBeamAt, {0, 0, 7});
  Leave(big);
  Put(big, kBeamAt, {0, 0, 7});
  ASSERT_EQ(HitsOf("big").size(), 2u);
  EXPECT_FLOAT_EQ(HitsOf("big")[1].health, kEnemyHealth - 12);

  Seconds(2.0f);
  EXPECT_FALSE(beam_->pushing());
  EXPECT_TRUE(firstBody.isKinematic) << "Stay ends the push";
  EXPECT_TRUE(HitsOf("second").empty());
  Leave(second);
  Put(second, kBeamAt, {0, 0, 4});
  ASSERT_EQ(HitsOf("second").size(), 1u) << "after the push the beam takes small enemies again";
  EXPECT_FALSE(secondBody.isKinematic);
}

TEST_F(HitVolumes, TheFireMarkIsSeenByTheDamageAndAJumpOrBeamHitClearsItFirst) {
  const struct {
    const char* then;
    glm::vec3 station;
  } cases[] = {{"jump", kJumpAt}, {"beam", kBeamAt}};
  for (const auto& c : cases) {
    const std::string name = std::string("burnt, then ") + c.then;
    eng::NpcAi& ai = Small(name);
    Frames(2);
    Put(ai, kFireAt);
    ASSERT_EQ(HitsOf(name).size(), 1u) << name;
    EXPECT_TRUE(HitsOf(name)[0].fromfire) << name << ": set before the damage";
    EXPECT_FLOAT_EQ(HitsOf(name)[0].health, kEnemyHealth - 7);
    Leave(ai);
    EXPECT_TRUE(fireAttack::fromfire) << "the flag waits for the next hit";
    Put(ai, c.station);
    ASSERT_EQ(HitsOf(name).size(), 2u) << name;
    EXPECT_FALSE(HitsOf(name)[1].fromfire) << name << ": cleared before the damage";
    Seconds(2.5f);  // the beam's push ends; the launched one comes down
    eng::Destroy(ai.gameObject());
    Frames(1);
  }
  // A big enemy in the flames is hit and logged, and the mark is not touched.
  fireAttack::fromfire = false;
  eng::NpcAi& big = Big("big");
  Frames(2);
  Put(big, kFireAt);
  ASSERT_EQ(HitsOf("big").size(), 1u);
  EXPECT_FALSE(HitsOf("big")[0].fromfire);
  EXPECT_TRUE(log_.Contains("fire attack"));
}

TEST_F(HitVolumes, AJumpHitOnABigEnemyOnlyDamagesAndVibrates) {
  eng::NpcAi& big = Big("big");
  auto& rb = big.gameObject().AddComponent<eng::Rigidbody>();
  rb.isKinematic = true;
  Frames(2);
  const int vibrations = Vibrations();
  Put(big, kJumpAt, {0, 0, 1});
  const float height = big.transform().position().y;
  ASSERT_EQ(HitsOf("big").size(), 1u);
  EXPECT_FLOAT_EQ(HitsOf("big")[0].health, kEnemyHealth - 10);
  EXPECT_EQ(Vibrations(), vibrations + 1);
  EXPECT_TRUE(log_.Contains("jump call dam"));
  Frames(30);
  EXPECT_TRUE(rb.isKinematic) << "no launch";
  EXPECT_NEAR(big.transform().position().y, height, 0.05f);
}

TEST_F(HitVolumes, AJumpHitLaunchesASmallEnemyAndTheAiTakesItBackOnceItRests) {
  eng::NpcAi& small = Small("small");
  Frames(2);
  auto& rb = *small.gameObject().GetComponent<eng::Rigidbody>();
  auto& box = *small.gameObject().GetComponent<eng::BoxCollider>();
  const int vibrations = Vibrations();
  Put(small, kJumpAt, {1, 0, 1});
  ASSERT_EQ(HitsOf("small").size(), 1u);
  EXPECT_FLOAT_EQ(HitsOf("small")[0].health, kEnemyHealth - 10);
  EXPECT_EQ(Vibrations(), vibrations) << "only a big enemy's jump hit vibrates";
  EXPECT_TRUE(box.enabled());
  EXPECT_FALSE(rb.isKinematic);
  EXPECT_TRUE(rb.useGravity);

  // Force 3000 for one fixed step, falling off over 60 m, from 10 m below the volume's centre;
  // gravity is on from the same step.
  const glm::vec3 at = jumpVolume_->transform().position();
  const glm::vec3 centre = rb.position();
  const glm::vec3 dir = glm::normalize(centre - (at - glm::vec3(0, 10, 0)));
  const float falloff = 1.0f - glm::length(centre - at) / 60.0f;
  const glm::vec3 expected =
      dir * (3000.0f * falloff / rb.mass * kDt) + eng::Physics::gravity() * kDt;
  Frames(1);
  EXPECT_NEAR(rb.velocity().x, expected.x, 0.05f);
  EXPECT_NEAR(rb.velocity().y, expected.y, 0.05f);
  EXPECT_NEAR(rb.velocity().z, expected.z, 0.05f);
  float highest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    highest = std::max(highest, small.transform().position().y);
  }
  EXPECT_GT(highest, 1.0f);
  EXPECT_FALSE(rb.isKinematic) << "still in the air";
  Seconds(6.0f);
  EXPECT_TRUE(rb.isKinematic) << "the AI took it back on the ground";
  EXPECT_NEAR(small.transform().position().y, 0.0f, 0.2f);
  const glm::vec3 up = small.transform().rotation() * glm::vec3(0, 1, 0);
  EXPECT_GT(up.y, 0.999f);
  EXPECT_FALSE(small.isDead());
}

}  // namespace
