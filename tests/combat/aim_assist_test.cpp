// Aim assist: which enemy an attack turns to (the nearest inside the cone and reach, the locked
// one first) and the turn itself over the attack's first frames, off with the switch.
#include <cmath>

#include <glm/geometric.hpp>

#include "combat/AimAssist.h"
#include "movement_fixture.h"
#include "platform/ai/NpcAi.h"

namespace {

using movement_test::MovementTest;

class AimAssistTest : public MovementTest {
 protected:
  void SetUp() override {
    MovementTest::SetUp();
    World();
    Player();
    aim = &controller->gameObject().AddComponent<AimAssist>();
    // The monster faces +z. Bearings are degrees off that facing, to the right.
    near = &Enemy("Near", 30.0f, 2.5f);
    wide = &Enemy("Wide", 70.0f, 1.8f);  // nearest of all, but outside the cone
    far = &Enemy("Far", -10.0f, 9.0f);   // in the cone, beyond a punch
    Frames(1);
  }
  eng::GameObject& Enemy(const char* name, float bearing, float distance) {
    auto& o = eng::GameObject::Create(name);
    const float r = glm::radians(bearing);
    o.transform().localPosition = {std::sin(r) * distance, 0.0f, std::cos(r) * distance};
    o.AddComponent<eng::NpcAi>().attacks.clear();
    return o;
  }
  eng::GameObject* Pick(float reach, eng::GameObject* locked = nullptr) {
    return AimAssist::Pick(Position(), {0, 0, 1}, reach, 60.0f, locked);
  }

  AimAssist* aim = nullptr;
  eng::GameObject* near = nullptr;
  eng::GameObject* wide = nullptr;
  eng::GameObject* far = nullptr;
};

TEST_F(AimAssistTest, PicksTheNearestInTheConeWithinReachAndTheLockedOneFirst) {
  EXPECT_EQ(Pick(3.2f), near);
  EXPECT_EQ(Pick(12.0f), near) << "the nearer of the two in the cone";
  EXPECT_EQ(Pick(12.0f, far), far) << "the locked target goes first";
  EXPECT_EQ(Pick(12.0f, wide), near) << "a locked target outside the cone is passed over";
  EXPECT_EQ(Pick(1.0f), nullptr) << "none within reach";
  near->SetActive(false);
  EXPECT_EQ(Pick(3.2f), nullptr) << "the one outside the cone never";
  EXPECT_EQ(Pick(12.0f), far);
}

TEST_F(AimAssistTest, TheAttackTurnsOntoItsEnemyInItsFirstFramesUnlessSwitchedOff) {
  const float want = 30.0f;
  Constants::SetAimAssist(false);
  EXPECT_FALSE(aim->Begin(AimAssist::kPunch));
  Frames(10);
  EXPECT_NEAR(Yaw(), 0.0f, 0.01f);

  Constants::SetAimAssist(true);
  ASSERT_TRUE(aim->Begin(AimAssist::kPunch));
  EXPECT_EQ(aim->target(), near);
  Frames(1);
  EXPECT_GT(Yaw(), 1.0f);
  EXPECT_LT(Yaw(), want - 1.0f) << "a turn over a few frames, not a snap";
  Frames(static_cast<int>(aim->turnSeconds * 60.0f) + 1);
  EXPECT_NEAR(Yaw(), want, 0.5f);
}

}  // namespace
