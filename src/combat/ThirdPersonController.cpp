#include "combat/ThirdPersonController.h"

#include <cassert>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "combat/PlayerInputState.h"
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
    auto cameras = eng::Engine::Get().FindWithTag("MainCamera");
    if (!cameras.empty()) mainCamera = cameras.front();
  }
}

void ThirdPersonController::Start() {
  _animator = gameObject().GetComponent<eng::Animator>();
  _hasAnimator = static_cast<bool>(_animator);
  _controller = gameObject().GetComponent<eng::CharacterController>();
  _input = gameObject().GetComponent<PlayerInputState>();
  // The scene must provide both; without them the controller cannot do anything sensible.
  assert(_controller && "ThirdPersonController needs a CharacterController on its object");
  assert(_input && "ThirdPersonController needs a PlayerInputState on its object");
  if (!mainCamera) Awake();

  _animIDSpeed = eng::Animator::StringToHash("Speed");
  _animIDGrounded = eng::Animator::StringToHash("Grounded");
  _animIDJump = eng::Animator::StringToHash("Jump");
  _animIDFreeFall = eng::Animator::StringToHash("FreeFall");
  _animIDMotionSpeed = eng::Animator::StringToHash("MotionSpeed");

  _jumpTimeoutDelta = JumpTimeout;
  _fallTimeoutDelta = FallTimeout;

  if (XpController* xp = XpController::instance()) {
    MoveSpeed = xp->CurrentRow().speed;
  } else {
    eng::Log::Warning(gameObject().name() +
                      ": ThirdPersonController: no XpController; MoveSpeed stays at " +
                      std::to_string(MoveSpeed));
  }
}

void ThirdPersonController::Update() {
  _animator = gameObject().GetComponent<eng::Animator>();
  _hasAnimator = static_cast<bool>(_animator);
  if (!_controller || !_input) return;
  const float dt = eng::Time::deltaTime();
  JumpAndGravity(dt);
  GroundedCheck();
  Move(dt);
}

void ThirdPersonController::LateUpdate() {
  CameraRotation(eng::Time::deltaTime());
}

void ThirdPersonController::JumpAndGravity(float dt) {
  PlayerInputState& input = *_input;
  if (Grounded) {
    _fallTimeoutDelta = FallTimeout;
    if (_hasAnimator) {
      _animator->SetBool(_animIDJump, false);
      _animator->SetBool(_animIDFreeFall, false);
    }
    if (_verticalVelocity < 0.0f) _verticalVelocity = kGroundedStick;
    if (input.jump && _jumpTimeoutDelta <= 0.0f) {
      _verticalVelocity = std::sqrt(JumpHeight * -2.0f * Gravity);
      if (_hasAnimator) _animator->SetBool(_animIDJump, true);
    }
    if (_jumpTimeoutDelta >= 0.0f) _jumpTimeoutDelta -= dt;
  } else {
    _jumpTimeoutDelta = JumpTimeout;
    if (_fallTimeoutDelta >= 0.0f) {
      _fallTimeoutDelta -= dt;
    } else if (_hasAnimator) {
      _animator->SetBool(_animIDFreeFall, true);
    }
    input.jump = false;
  }
  if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * dt;
}

void ThirdPersonController::GroundedCheck() {
  const glm::vec3 pivot = transform().position();
  const glm::vec3 sphere(pivot.x, pivot.y - GroundedOffset, pivot.z);
  Grounded =
      eng::Physics::CheckSphere(sphere, GroundedRadius, GroundLayers, eng::QueryTriggers::Ignore);
  if (_hasAnimator) _animator->SetBool(_animIDGrounded, Grounded);
}

void ThirdPersonController::Move(float dt) {
  const PlayerInputState& input = *_input;
  const bool noInput = glm::dot(input.move, input.move) < 1e-10f;
  float targetSpeed = input.sprint ? SprintSpeed : MoveSpeed;
  if (noInput) targetSpeed = 0.0f;

  const glm::vec3 velocity = _controller->velocity();
  const float currentHorizontalSpeed = glm::length(glm::vec3(velocity.x, 0.0f, velocity.z));
  const float inputMagnitude = input.analogMovement ? glm::length(input.move) : 1.0f;

  if (currentHorizontalSpeed < targetSpeed - kSpeedOffset ||
      currentHorizontalSpeed > targetSpeed + kSpeedOffset) {
    _speed =
        Smoothing::Lerp(currentHorizontalSpeed, targetSpeed * inputMagnitude, dt * SpeedChangeRate);
    _speed = Smoothing::RoundTo3Decimals(_speed);
  } else {
    _speed = targetSpeed;
  }
  _animationBlend = Smoothing::Lerp(_animationBlend, targetSpeed, dt * SpeedChangeRate);

  if (!noInput) {
    const glm::vec3 inputDirection = glm::normalize(glm::vec3(input.move.x, 0.0f, input.move.y));
    const float cameraYaw = mainCamera ? mainCamera->transform().eulerAngles().y : 0.0f;
    _targetRotation = glm::degrees(std::atan2(inputDirection.x, inputDirection.z)) + cameraYaw;
    const float rotation = Smoothing::SmoothDampAngle(transform().eulerAngles().y, _targetRotation,
                                                      _rotationVelocity, RotationSmoothTime, dt);
    transform().SetRotation(eng::EulerToQuat(glm::vec3(0.0f, rotation, 0.0f)));
  }

  const glm::vec3 targetDirection =
      eng::EulerToQuat(glm::vec3(0.0f, _targetRotation, 0.0f)) * glm::vec3(0.0f, 0.0f, 1.0f);
  _controller->Move(glm::normalize(targetDirection) * (_speed * dt) +
                    glm::vec3(0.0f, _verticalVelocity, 0.0f) * dt);

  if (_hasAnimator) {
    _animator->SetFloat(_animIDSpeed, _animationBlend);
    _animator->SetFloat(_animIDMotionSpeed, inputMagnitude);
  }
}

void ThirdPersonController::CameraRotation(float dt) {
  CamRotationSenX = Constants::SensX();
  CamRotationSenY = Constants::SensY();
  if (_input) {
    const glm::vec2 look = _input->look;
    if (glm::dot(look, look) >= kLookThreshold && !LockCameraPosition) {
      _cinemachineTargetYaw += look.x * dt * CamRotationSenY;
      _cinemachineTargetPitch += look.y * dt * CamRotationSenX;
    }
  }
  _cinemachineTargetYaw = Smoothing::ClampAngle(_cinemachineTargetYaw, LeftClamp, RightClamp);
  _cinemachineTargetPitch = Smoothing::ClampAngle(_cinemachineTargetPitch, BottomClamp, TopClamp);
  if (CameraTarget) {
    CameraTarget->transform().SetRotation(eng::EulerToQuat(
        glm::vec3(_cinemachineTargetPitch + CameraAngleOverrideX, _cinemachineTargetYaw, 0.0f)));
  }
}

const eng::OpTable& ThirdPersonController::Ops() const {
  static const eng::OpTable table;
  return table;
}
