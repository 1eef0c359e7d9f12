// Moves and turns the player's monster from the input state every frame (speed, jumps, gravity,
// ground, animator) and turns the camera target from the look input after every frame.
#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class Animator;
class CharacterController;
class GameObject;
}  // namespace eng
class DodgeRoll;
class PlayerInputState;

class ThirdPersonController : public eng::Behaviour {
  ENG_COMPONENT(ThirdPersonController)

 public:
  // Takes the object tagged "MainCamera" when no camera object is set.
  void Awake() override;
  // Takes the animator, collider and input state, the parameter ids, the timeouts, and
  // MoveSpeed from the stored player level's row.
  void Start() override;
  // Jump and gravity, ground check, move, in that order.
  void Update() override;
  // The camera step: runs after every object's Update of the frame.
  void LateUpdate() override;
  // Turns the camera target by these angles (degrees) within the clamps, as look input would:
  // the fight camera's bias towards the monster it frames.
  void TurnCamera(float yawDegrees, float pitchDegrees);
  // The state document: "player" with the monster's position, rotation (Euler degrees),
  // forward, horizontal speed, ground contact, MoveSpeed, vertical velocity and camera angles.
  void Describe(nlohmann::json& entry) const override;

  float MoveSpeed = 2.0f;                  // m/s; replaced at Start by the player level's speed
  float SprintSpeed = 5.335f;              // m/s while sprint is held
  float RotationSmoothTime = 0.12f;        // s to turn towards the move direction
  float SpeedChangeRate = 10.0f;           // 1/s, speed and blend easing factor
  float JumpHeight = 1.2f;                 // m
  float Gravity = -15.0f;                  // m/s^2
  float JumpTimeout = 0.5f;                // s after landing before the next jump
  float FallTimeout = 0.15f;               // s of falling before the free-fall animation
  bool Grounded = true;                    // result of the last ground check
  float GroundedOffset = -0.14f;           // m; the check sphere's centre is at pivot y minus this
  float GroundedRadius = 0.28f;            // m
  uint32_t GroundLayers = 1;               // layer mask of the ground; default layer 0
  eng::Ref<eng::GameObject> CameraTarget;  // what the camera rig follows; rotated here
  float TopClamp = 70.0f;                  // degrees, highest pitch
  float BottomClamp = -30.0f;              // degrees, lowest pitch
  float RightClamp = 180.0f;               // degrees, highest yaw
  float LeftClamp = -180.0f;               // degrees, lowest yaw
  float CameraAngleOverrideX = 0.0f;       // degrees added to the pitch
  bool LockCameraPosition = false;         // true: look input does not turn the camera target
  float CamRotationSenY = 1.0f;            // yaw rate factor; SensY every frame
  float CamRotationSenX = 1.3f;            // pitch rate factor; SensX every frame

  eng::Ref<eng::GameObject> mainCamera;  // the camera object; yaw reference of the stick

  // For the state document and tests.
  float speed() const { return speed_; }
  float animationBlend() const { return animationBlend_; }
  float verticalVelocity() const { return verticalVelocity_; }
  float targetRotation() const { return targetRotation_; }
  float cameraYaw() const { return cameraYaw_; }
  float cameraPitch() const { return cameraPitch_; }

  static constexpr float kTerminalVelocity = 53.0f;  // m/s; gravity stops adding above it
  static constexpr float kSpeedOffset = 0.1f;        // m/s band that snaps to the target speed
  static constexpr float kGroundedStick = -2.0f;     // m/s kept while grounded
  static constexpr float kLookThreshold = 0.01f;     // squared look length that turns anything

 private:
  void JumpAndGravity(float dt);
  void GroundedCheck();
  void Move(float dt);
  void CameraRotation(float dt);
  // Wraps and clamps the camera angles, then turns the camera target to them.
  void ApplyCameraAngles();

  float cameraYaw_ = 0.0f;
  float cameraPitch_ = 0.0f;
  float speed_ = 0.0f;
  float animationBlend_ = 0.0f;
  float targetRotation_ = 0.0f;
  float rotationVelocity_ = 0.0f;
  float verticalVelocity_ = 0.0f;
  float terminalVelocity_ = kTerminalVelocity;
  float jumpTimeoutDelta_ = 0.0f;
  float fallTimeoutDelta_ = 0.0f;
  int speedId_ = 0;
  int groundedId_ = 0;
  int jumpId_ = 0;
  int freeFallId_ = 0;
  int motionSpeedId_ = 0;
  eng::Ref<eng::Animator> animator_;
  eng::Ref<eng::CharacterController> controller_;
  eng::Ref<PlayerInputState> input_;
  eng::Ref<DodgeRoll> dodge_;  // optional: while it rolls, it carries the monster
  bool hasAnimator_ = false;
};
