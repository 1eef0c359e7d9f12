/*
 * Drives the player's body and camera target from PlayerInputState. Each Update turns the jump
 * request and gravity into a vertical velocity, tests the ground, then makes one controller move
 * that joins the horizontal and vertical parts. Grounded and verticalVelocity_ carry over from
 * frame to frame, so the order of the three steps matters. LateUpdate turns look input into stored
 * yaw and pitch and writes them to CameraTarget, while Move reads the yaw of mainCamera to make
 * the stick camera-relative.
 */
#include "combat/ThirdPersonController.h"

#include <cassert>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "combat/DodgeRoll.h"
#include "combat/PlayerInputState.h"
#include "combat/attacks.h"
#include "core/Constants.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/controls/Smoothing.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "progression/XpController.h"

using eng::Smoothing;

void ThirdPersonController::Awake() {
  if (!mainCamera) {
    // With several tagged cameras the first one found is taken; with none, mainCamera stays empty
    // and Move uses a yaw of 0.
    auto cameras = eng::Engine::Get().FindWithTag("MainCamera");
    if (!cameras.empty()) mainCamera = cameras.front();
  }
}

void ThirdPersonController::Start() {
  animator_ = gameObject().GetComponent<eng::Animator>();
  hasAnimator_ = static_cast<bool>(animator_);
  controller_ = gameObject().GetComponent<eng::CharacterController>();
  input_ = gameObject().GetComponent<PlayerInputState>();
  dodge_ = gameObject().GetComponent<DodgeRoll>();
  // The scene must provide both; without them the controller cannot do anything sensible.
  assert(controller_ && "ThirdPersonController needs a CharacterController on its object");
  // An assert vanishes in a build with NDEBUG, so Update still tests both references itself. The
  // animator and DodgeRoll are optional and have no assert.
  assert(input_ && "ThirdPersonController needs a PlayerInputState on its object");
  // A second search, for a camera that could not be found yet when Awake ran.
  if (!mainCamera) Awake();

  speedId_ = eng::Animator::StringToHash("Speed");
  groundedId_ = eng::Animator::StringToHash("Grounded");
  jumpId_ = eng::Animator::StringToHash("Jump");
  freeFallId_ = eng::Animator::StringToHash("FreeFall");
  motionSpeedId_ = eng::Animator::StringToHash("MotionSpeed");

  jumpTimeoutDelta_ = JumpTimeout;
  fallTimeoutDelta_ = FallTimeout;

  if (XpController* xp = XpController::instance()) {
    // Read once: a later change of the player's level does not reach MoveSpeed through this line.
    MoveSpeed = xp->CurrentRow().speed;
  } else {
    eng::Log::Warning(gameObject().name() +
                      ": ThirdPersonController: no XpController; MoveSpeed stays at " +
                      eng::Log::Number(MoveSpeed));
  }
}

void ThirdPersonController::Update() {
  // Fetched again each frame, so hasAnimator_ follows an animator that is added, swapped or
  // removed after Start. The parameter ids are hashed from names alone and need no refresh.
  animator_ = gameObject().GetComponent<eng::Animator>();
  hasAnimator_ = static_cast<bool>(animator_);
  if (!controller_ || !input_) return;
  // A won player stands still (falling still applies): whatever the hands do is let go.
  if (const attacks* combat = attacks::instance(); combat && combat->frozen) input_->Release();
  // Hit-stop: the monster holds still with its pose, falling included, and then carries on.
  if (hasAnimator_ && animator_->held()) return;
  const float dt = eng::Time::deltaTime();
  // JumpAndGravity works with the Grounded of the previous frame's check. The check then tests
  // where the last move left the body, and Move comes last so that it applies this frame's
  // vertical velocity.
  JumpAndGravity(dt);
  GroundedCheck();
  Move(dt);
}

void ThirdPersonController::LateUpdate() {
  // Nothing on this path tests for hit-stop, so look input keeps turning the camera target while
  // Update holds the body still.
  CameraRotation(eng::Time::deltaTime());
}

void ThirdPersonController::JumpAndGravity(float dt) {
  PlayerInputState& input = *input_;
  if (Grounded) {
    fallTimeoutDelta_ = FallTimeout;
    if (hasAnimator_) {
      animator_->SetBool(jumpId_, false);
      animator_->SetBool(freeFallId_, false);
    }
    // Holds a small downward speed instead of letting gravity add up while standing; otherwise
    // walking off a ledge would start with a large fall speed.
    if (verticalVelocity_ < 0.0f) verticalVelocity_ = kGroundedStick;
    if (input.jump && jumpTimeoutDelta_ <= 0.0f) {
      // From v = sqrt(2gh): with JumpHeight 1.2 and Gravity -15 this is sqrt(36) = 6 m/s. Gravity
      // must be negative and JumpHeight not negative, or the root is NaN.
      verticalVelocity_ = std::sqrt(JumpHeight * -2.0f * Gravity);
      if (hasAnimator_) animator_->SetBool(jumpId_, true);
    }
    // Counts down only on the ground, and the airborne branch refills it, so the wait runs from
    // landing. The jump request is not cleared here: one made during the wait can still fire when
    // it ends.
    if (jumpTimeoutDelta_ >= 0.0f) jumpTimeoutDelta_ -= dt;
  } else {
    jumpTimeoutDelta_ = JumpTimeout;
    if (fallTimeoutDelta_ >= 0.0f) {
      fallTimeoutDelta_ -= dt;
    } else if (hasAnimator_) {
      animator_->SetBool(freeFallId_, true);
    }
    // A jump asked for in the air is dropped, so it does not fire on landing.
    input.jump = false;
  }
  if (verticalVelocity_ < terminalVelocity_) verticalVelocity_ += Gravity * dt;
}

void ThirdPersonController::GroundedCheck() {
  const glm::vec3 pivot = transform().position();
  // GroundedOffset is subtracted, so the default -0.14 lifts the centre 0.14 m above the pivot.
  // With radius 0.28 the sphere reaches 0.14 m below the pivot.
  const glm::vec3 sphere(pivot.x, pivot.y - GroundedOffset, pivot.z);
  Grounded =
      eng::Physics::CheckSphere(sphere, GroundedRadius, GroundLayers, eng::QueryTriggers::Ignore);
  if (hasAnimator_) animator_->SetBool(groundedId_, Grounded);
}

void ThirdPersonController::Move(float dt) {
  if (const DodgeRoll* roll = dodge_.Get(); roll && roll->rolling()) {
    // The roll supplies the horizontal velocity, but gravity still acts because JumpAndGravity has
    // already run. The early return leaves speed_, the facing and the animator's speed values as
    // they were before the roll.
    controller_->Move(roll->Velocity() * dt + glm::vec3(0.0f, verticalVelocity_, 0.0f) * dt);
    return;
  }
  const PlayerInputState& input = *input_;
  // Also guards the normalize below, which would give NaN for a zero vector.
  const bool noInput = glm::dot(input.move, input.move) < 1e-10f;
  float targetSpeed = input.sprint ? SprintSpeed : MoveSpeed;
  if (noInput) targetSpeed = 0.0f;

  const glm::vec3 velocity = controller_->velocity();
  // Easing starts from the speed the controller reports, not from the last speed_, and height is
  // left out so that falling does not count as running.
  const float currentHorizontalSpeed = glm::length(glm::vec3(velocity.x, 0.0f, velocity.z));
  // An analog stick pushed halfway gives 0.5, so a MoveSpeed of 2 eases towards 1 m/s; other input
  // counts as a full push.
  const float inputMagnitude = input.analogMovement ? glm::length(input.move) : 1.0f;

  if (currentHorizontalSpeed < targetSpeed - kSpeedOffset ||
      currentHorizontalSpeed > targetSpeed + kSpeedOffset) {
    // At rest with a target of 2 m/s, a rate of 10 and a 0.02 s frame, the factor is 0.2 and the
    // first step gives 0.4 m/s.
    speed_ =
        Smoothing::Lerp(currentHorizontalSpeed, targetSpeed * inputMagnitude, dt * SpeedChangeRate);
    speed_ = Smoothing::RoundTo3Decimals(speed_);
  } else {
    speed_ = targetSpeed;
  }
  animationBlend_ = Smoothing::Lerp(animationBlend_, targetSpeed, dt * SpeedChangeRate);

  if (!noInput) {
    const glm::vec3 inputDirection = glm::normalize(glm::vec3(input.move.x, 0.0f, input.move.y));
    const float cameraYaw = mainCamera ? mainCamera->transform().eulerAngles().y : 0.0f;
    // Yaw is measured from +z towards +x, hence atan2(x, z). Stick right gives 90 degrees; with
    // the camera at yaw 30 the body heads for 120.
    targetRotation_ = glm::degrees(std::atan2(inputDirection.x, inputDirection.z)) + cameraYaw;
    const float rotation = Smoothing::SmoothDampAngle(transform().eulerAngles().y, targetRotation_,
                                                      rotationVelocity_, RotationSmoothTime, dt);
    transform().SetRotation(eng::EulerToQuat(glm::vec3(0.0f, rotation, 0.0f)));
  }

  // Uses targetRotation_, not the smoothed facing, so the body moves in the new direction at once
  // while it is still turning. Without input the last heading stays, and the slowdown carries on
  // along it.
  const glm::vec3 targetDirection =
      eng::EulerToQuat(glm::vec3(0.0f, targetRotation_, 0.0f)) * glm::vec3(0.0f, 0.0f, 1.0f);
  controller_->Move(glm::normalize(targetDirection) * (speed_ * dt) +
                    glm::vec3(0.0f, verticalVelocity_, 0.0f) * dt);

  if (hasAnimator_) {
    animator_->SetFloat(speedId_, animationBlend_);
    animator_->SetFloat(motionSpeedId_, inputMagnitude);
  }
}

void ThirdPersonController::CameraRotation(float dt) {
  // Both factors are overwritten every frame, so a changed setting acts at once and a value
  // written to these fields by hand does not last.
  CamRotationSenX = Constants::SensX();
  CamRotationSenY = Constants::SensY();
  if (input_) {
    const glm::vec2 look = input_->look;
    // The threshold is on the squared length: a look of length 0.05 gives 0.0025 and is ignored,
    // one of 0.2 gives 0.04 and turns the target.
    if (glm::dot(look, look) >= kLookThreshold && !LockCameraPosition) {
      cameraYaw_ += look.x * dt * CamRotationSenY;
      cameraPitch_ += look.y * dt * CamRotationSenX;
    }
  }
  ApplyCameraAngles();
}

void ThirdPersonController::ApplyCameraAngles() {
  // The limited angles are stored back, so pushing against a limit builds up nothing: pitch 65
  // plus 10 is kept as 70, and the next look down starts from there.
  cameraYaw_ = Smoothing::ClampAngle(cameraYaw_, LeftClamp, RightClamp);
  cameraPitch_ = Smoothing::ClampAngle(cameraPitch_, BottomClamp, TopClamp);
  if (CameraTarget) {
    // The override is added after the clamp, so the final pitch may lie outside BottomClamp to
    // TopClamp.
    CameraTarget->transform().SetRotation(
        eng::EulerToQuat(glm::vec3(cameraPitch_ + CameraAngleOverrideX, cameraYaw_, 0.0f)));
  }
}

// The angles are a finished step, not scaled by frame time, and LockCameraPosition does not block
// them. Later look input carries on from the result.
void ThirdPersonController::TurnCamera(float yawDegrees, float pitchDegrees) {
  cameraYaw_ += yawDegrees;
  cameraPitch_ += pitchDegrees;
  ApplyCameraAngles();
}

void ThirdPersonController::Describe(nlohmann::json& entry) const {
  eng::Behaviour::Describe(entry);
  const auto vec = [](const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); };
  const eng::Transform& t = transform();
  // "speed" is the last value Move worked out, so during a dodge roll it still shows the speed
  // from before the roll.
  entry["player"] = {
      {"position", vec(t.position())},
      {"rotation", vec(t.eulerAngles())},
      {"forward", vec(t.forward())},
      {"speed", speed_},
      {"Grounded", Grounded},
      {"MoveSpeed", MoveSpeed},
      {"verticalVelocity", verticalVelocity_},
      {"cameraYaw", cameraYaw_},
      {"cameraPitch", cameraPitch_},
  };
}

ENG_NO_OPS(ThirdPersonController)
