// The movement controller's rules on a flat ground: speed easing with its snap band and
// rounding, sprinting relative to the camera, jumps, gravity and the ground, the camera
// target's turning with its threshold, clamps and live sensitivity, and the levelled speed.
#include <cmath>

#include "combat/UICanvasControllerInput.h"
#include "movement_fixture.h"

namespace movement_test {
namespace {

// Steps a player controller frame by frame and compares its speed, angles and position with values
// worked out by hand for frames of 1/60 s. The tests call World(), then Player(), before they run
// frames. From there they write to the shared input state, where a move or look value holds over
// many frames until it is replaced, and read the outcome from the controller. Stored settings go
// in through Constants and reach the controller's own fields as frames run, so the first test
// stores its level before the world exists.
TEST_F(MovementTest, MoveSpeedComesFromTheStoredLevelsRow) {
  Constants::SetPlayerLvl(3);
  World();
  ThirdPersonController& c = Player();
  Frames(1);
  EXPECT_FLOAT_EQ(c.MoveSpeed, 4.75f);
}

// The log capture starts before Player(), so a warning given while the player is set up counts
// too. One warning over three frames means the lookup must not complain again on every frame.
TEST_F(MovementTest, WithoutAnExperienceControllerMoveSpeedKeepsItsDefault) {
  World(/*withXp=*/false);
  eng::LogCapture log;
  ThirdPersonController& c = Player();
  Frames(3);
  EXPECT_FLOAT_EQ(c.MoveSpeed, 2.0f);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

TEST_F(MovementTest, SprintButtonRunsTowardsTheCameraAndStopsAlongTheLastDirection) {
  World(true, /*cameraYaw=*/90.0f);
  Player();
  auto& bridge = eng::GameObject::Create("Bridge").AddComponent<UICanvasControllerInput>();
  bridge.playerInputState = input;
  Frames(1);

  // The button alone writes a full forward move as well as the sprint flag. With the camera at yaw
  // 90, forward is +x, which is why x must grow while z stays near 0.
  bridge.VirtualSprintInput(true);
  EXPECT_EQ(input->move, glm::vec2(0, 1));
  EXPECT_TRUE(input->sprint);
  RunFor(0.5);
  EXPECT_NEAR(Yaw(), 90.0f, 2.0f) << "turned to the camera's forward within a few smoothing times";
  RunFor(1.5);
  EXPECT_EQ(controller->speed(), controller->SprintSpeed) << "snapped inside the 0.1 band";
  EXPECT_GT(Position().x, 5.0f);
  EXPECT_NEAR(Position().z, 0.0f, 0.05f);

  // Release clears the move, so the target speed becomes 0 while the last heading is kept. The
  // exact 0 after two seconds needs the snap band, since easing alone would only come close.
  bridge.VirtualSprintInput(false);
  EXPECT_EQ(input->move, glm::vec2(0));
  const float releasedAt = Position().x;
  Frames(1);
  EXPECT_GT(controller->speed(), 0.0f) << "decays, does not stop dead";
  RunFor(2.0);
  EXPECT_EQ(controller->speed(), 0.0f);
  EXPECT_GT(Position().x, releasedAt + 0.2f) << "kept going along the last direction";
  EXPECT_NEAR(Position().z, 0.0f, 0.05f);
}

TEST_F(MovementTest, SpeedEasesInRoundedStepsAndAnalogScalesIt) {
  struct Case {
    glm::vec2 move;
    bool analog;
    float settled;  // as a fraction of MoveSpeed
  };
  const Case cases[] = {
      {{0.0f, 1.0f}, false, 1.0f},
      {{0.0f, 0.5f}, false, 1.0f},  // half deflection is still full speed
      {{0.0f, 0.5f}, true, 0.5f},
  };
  for (const Case& k : cases) {
    // emplace destroys the old engine before it builds the new one, so World() and Player() must
    // run again before input and controller are used.
    engine_.emplace();  // a fresh world per case
    World();
    Player();
    Frames(1);
    input->analogMovement = k.analog;
    input->MoveInput(k.move);
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      // Speed is rounded to three decimals, so a thousand times the speed is a whole number. The
      // tolerance covers float error in the multiplication.
      const float milli = controller->speed() * 1000.0f;
      EXPECT_NEAR(milli, std::nearbyint(milli), 2e-3f) << "frame " << i;
    }
    // 0.11 leaves room for the 0.1 snap band plus rounding. At a MoveSpeed of 4.75, half an analog
    // deflection should settle near 2.375; the exact match below is asked of the non-analog cases
    // alone.
    EXPECT_NEAR(controller->speed(), controller->MoveSpeed * k.settled, 0.11f);
    if (!k.analog) {
      EXPECT_EQ(controller->speed(), controller->MoveSpeed);
    }
    // The blend follows the unscaled MoveSpeed, so half an analog deflection halves the speed but
    // not the blend.
    EXPECT_FLOAT_EQ(controller->animationBlend(), controller->MoveSpeed);
  }
}

TEST_F(MovementTest, GroundHoldsTheFallAtMinusTwo) {
  World();
  Player();
  RunFor(1.0);
  EXPECT_TRUE(controller->Grounded);
  // With Gravity at -15 this is -2 - 15/60 = -2.25. Without the reset, another second of standing
  // would add about -15 more.
  EXPECT_FLOAT_EQ(controller->verticalVelocity(), -2.0f + controller->Gravity * kDt);
  RunFor(1.0);
  EXPECT_FLOAT_EQ(controller->verticalVelocity(), -2.0f + controller->Gravity * kDt)
      << "does not build up while standing";
}

TEST_F(MovementTest, JumpWaitsForTheTimeoutStartsAtSixAndAirPressesAreDropped) {
  World();
  Player();
  input->JumpInput(true);
  float highest = -100.0f;
  for (int i = 0; i < 27; ++i) {  // 0.45 s: the landing timeout of 0.5 s has not run out
    Frames(1);
    highest = std::max(highest, controller->verticalVelocity());
  }
  EXPECT_LT(highest, 0.0f);
  // Ten more frames reach 37/60 = 0.62 s, past the timeout, so the press still pending from the
  // start now fires. The peak reading is 6 - 0.25 = 5.75.
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    highest = std::max(highest, controller->verticalVelocity());
  }
  EXPECT_NEAR(highest, 6.0f + controller->Gravity * kDt, 1e-4f)
      << "sqrt(1.2 * -2 * -15) = 6, less one frame of gravity";
  EXPECT_FALSE(controller->Grounded);
  EXPECT_FALSE(input->jump) << "cleared in the air";
  input->JumpInput(true);
  Frames(1);
  EXPECT_FALSE(input->jump);
  // A flight takes about 2 * 6 / 15 = 0.8 s, so two seconds are enough to land.
  RunFor(2.0);
  EXPECT_TRUE(controller->Grounded);
  EXPECT_NEAR(Position().y, 0.0f, 0.1f);
}

TEST_F(MovementTest, GravityStopsAtTerminalVelocity) {
  World();
  ThirdPersonController& c = Player();
  c.JumpHeight = 100.0f;  // starts at sqrt(3000) = 54.8 m/s, above 53
  c.JumpTimeout = 0.0f;
  Frames(1);
  input->JumpInput(true);
  Frames(1);
  // One frame of gravity would have left about 54.52 instead of 54.77. The exact root shows that
  // gravity is skipped once the velocity is above the limit, even when it points upwards.
  EXPECT_FLOAT_EQ(c.verticalVelocity(), std::sqrt(3000.0f));
}

TEST_F(MovementTest, LookTurnsTheTargetAboveTheThresholdWithinItsClamps) {
  World();
  ThirdPersonController& c = Player();
  Frames(1);
  struct Case {
    glm::vec2 look;
    float yaw, pitch;
  };
  const Case cases[] = {
      {{std::sqrt(0.009f), 0.0f}, 0.0f, 0.0f},  // squared length 0.009: nothing
      {{6000.0f, 0.0f}, 180.0f, 0.0f},         {{-6000.0f, 0.0f}, -180.0f, 0.0f},
      {{0.0f, 6000.0f}, -180.0f, 70.0f},       {{0.0f, -6000.0f}, -180.0f, -30.0f},
  };
  // The cases share one controller, so order matters: the yaw of -180 from the third case is still
  // there in both pitch cases. A look of 6000 turns 100 degrees a frame, so one second reaches the
  // clamp from either end.
  for (const Case& k : cases) {
    input->LookInput(k.look);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(c.cameraYaw(), k.yaw) << k.look.x << "," << k.look.y;
    EXPECT_FLOAT_EQ(c.cameraPitch(), k.pitch) << k.look.x << "," << k.look.y;
  }
  const glm::vec3 e = target->transform().eulerAngles();
  EXPECT_NEAR(e.x, 330.0f, 1e-3f);  // pitch -30 reads back as 330
  EXPECT_NEAR(std::fabs(e.y), 180.0f, 1e-3f);
}

TEST_F(MovementTest, SensitivityIsReadEveryFrame) {
  World();
  ThirdPersonController& c = Player();
  Frames(1);
  input->LookInput(glm::vec2(60.0f, 0.0f));  // 1 degree per frame at sensitivity 1
  Frames(1);
  EXPECT_NEAR(c.cameraYaw(), 1.0f, 1e-4f);
  Constants::SetSensY(2.0f);
  // The new value must be copied before the turn is worked out: 1 + 2 = 3 in this same frame.
  // Copied after it, the yaw would read 2.
  Frames(1);
  EXPECT_FLOAT_EQ(c.CamRotationSenY, 2.0f);
  EXPECT_NEAR(c.cameraYaw(), 3.0f, 1e-4f) << "twice as fast from the next frame on";
  c.LockCameraPosition = true;
  Frames(5);
  EXPECT_NEAR(c.cameraYaw(), 3.0f, 1e-4f);
}

TEST_F(MovementTest, PitchFollowsSensXAndTheLookThresholdIsInclusive) {
  World();
  ThirdPersonController& c = Player();
  Frames(1);
  input->LookInput(glm::vec2(0.0f, 60.0f));  // 1 degree of pitch per frame at sensitivity 1
  Frames(1);
  EXPECT_NEAR(c.cameraPitch(), 1.0f, 1e-4f);
  Constants::SetSensX(0.5f);
  // Two frames at half a degree add 1 to the pitch of 1 already there.
  Frames(2);
  EXPECT_FLOAT_EQ(c.CamRotationSenX, 0.5f);
  EXPECT_NEAR(c.cameraPitch(), 2.0f, 1e-4f) << "SensX scales the pitch: half a degree a frame";
  EXPECT_NEAR(c.cameraYaw(), 0.0f, 1e-4f) << "and leaves the yaw alone";

  // A look of squared length exactly 0.01 turns; just below it does not.
  Constants::SetSensX(1.0f);
  input->LookInput(glm::vec2(0.1f, 0.0f));
  RunFor(1.0);
  EXPECT_NEAR(c.cameraYaw(), 0.1f, 1e-3f);
  // Were this look let through, another second would add about 0.1 and the yaw would read 0.2.
  input->LookInput(glm::vec2(0.0999f, 0.0f));
  RunFor(1.0);
  EXPECT_NEAR(c.cameraYaw(), 0.1f, 1e-3f);
}

TEST_F(MovementTest, EveryGroundedFrameResetsTheFallToMinusTwo) {
  World();
  Player();
  RunFor(0.5);
  int grounded = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    if (!controller->Grounded) continue;
    ++grounded;
    // Set to -2 in the frame, then one frame of gravity: never more than that, never less.
    ASSERT_FLOAT_EQ(controller->verticalVelocity(), -2.0f + controller->Gravity * kDt)
        << "frame " << i;
  }
  // Airborne frames are skipped above, so this count is what fails if the player leaves the ground
  // even once.
  EXPECT_EQ(grounded, 120);
}

}  // namespace
}  // namespace movement_test
