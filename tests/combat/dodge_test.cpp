// The dodge roll on a flat ground: how far and which way it carries the monster, the window in
// which enemy hits miss, the cooldown, and the attacks it keeps from starting.
#include <glm/geometric.hpp>

#include "combat/DodgeRoll.h"
#include "combat/PlayerHealthControl.h"
#include "combat/attacks.h"
#include "movement_fixture.h"
#include "platform/ui/Image.h"

namespace {

using movement_test::MovementTest;

class DodgeTest : public MovementTest {
 protected:
  void SetUp() override {
    MovementTest::SetUp();
    World(true, 90.0f);  // the camera looks along +x: the stick's "up" rolls that way
    Player();
    roll = &controller->gameObject().AddComponent<DodgeRoll>();
    health = &controller->gameObject().AddComponent<PlayerHealthControl>();
    Frames(30);  // settled on the ground
  }
  glm::vec2 Flat(glm::vec3 v) const { return {v.x, v.z}; }

  DodgeRoll* roll = nullptr;
  PlayerHealthControl* health = nullptr;
};

TEST_F(DodgeTest, RollsAboutFourMetresAlongTheStickOrBackwardsWithout) {
  const struct {
    glm::vec2 stick;
    glm::vec2 expected;  // flat world direction
  } cases[] = {
      {{0, 1}, {1, 0}},   // up on the stick, with the camera turned to +x
      {{-1, 0}, {0, 1}},  // left of that: +z
      {{0, 0}, {0, -1}},  // no input: back from the facing (+z at start), so -z
  };
  for (const auto& c : cases) {
    controller->transform().SetRotation(glm::quat(1, 0, 0, 0));
    Frames(100);  // the last roll's cooldown is over
    const glm::vec3 start = Position();
    input->MoveInput(c.stick);
    input->dodgeInput(true);
    Frames(1);
    input->MoveInput(0, 0);  // the stick is let go: the roll carries on by itself
    ASSERT_TRUE(roll->rolling());
    RunFor(roll->duration + 0.1);
    EXPECT_FALSE(roll->rolling());
    const glm::vec2 moved = Flat(Position() - start);
    EXPECT_NEAR(glm::length(moved), 4.0f, 0.4f) << c.stick.x << "," << c.stick.y;
    EXPECT_GT(glm::dot(glm::normalize(moved), c.expected), 0.98f) << c.stick.x << "," << c.stick.y;
  }
}

TEST_F(DodgeTest, HitsMissWhileInvulnerableAndLandAfterwards) {
  const float full = health->currentHealth();
  input->dodgeInput(true);
  Frames(1);
  ASSERT_TRUE(roll->invulnerable());
  health->DamagePlayer(10);
  EXPECT_EQ(health->currentHealth(), full);
  RunFor(roll->invulnerableTime);  // past the window, the roll itself may still run
  EXPECT_FALSE(roll->invulnerable());
  health->DamagePlayer(10);
  EXPECT_EQ(health->currentHealth(), full - 10);
}

TEST_F(DodgeTest, TheCooldownDropsRequestsUntilItIsOverAndTheSweepShowsIt) {
  auto& sweep = eng::GameObject::Create("Sweep").AddComponent<eng::Image>();
  sweep.type = eng::ImageType::Filled;
  roll->cooldownSweep = &sweep;
  input->dodgeInput(true);
  Frames(1);
  EXPECT_NEAR(sweep.fillAmount(), 1.0f, 0.02f);
  RunFor(0.8);
  input->dodgeInput(true);
  Frames(1);
  EXPECT_FALSE(roll->rolling());
  EXPECT_FALSE(input->dodge) << "a refused request is dropped, not kept for later";
  EXPECT_NEAR(sweep.fillAmount(), (1.5f - 0.8f - 2.0f / 60) / 1.5f, 0.03f);
  RunFor(0.8);
  EXPECT_EQ(sweep.fillAmount(), 0.0f);
  input->dodgeInput(true);
  Frames(1);
  EXPECT_TRUE(roll->rolling());
}

TEST_F(DodgeTest, NoAttackStartsDuringTheRollAndNoRollCutsAnAttack) {
  auto& combat = controller->gameObject().AddComponent<attacks>();
  Frames(1);
  input->dodgeInput(true);
  Frames(1);
  ASSERT_TRUE(roll->rolling());
  input->meleInput(true);
  Frames(1);
  EXPECT_FALSE(combat.attacking());
  EXPECT_FALSE(input->meleattack);
  RunFor(2.0);
  input->meleInput(true);
  Frames(1);
  ASSERT_TRUE(combat.attacking());
  input->dodgeInput(true);
  Frames(1);
  EXPECT_FALSE(roll->rolling());
}

}  // namespace
