/*
 * Holds the player's controls as plain fields that keep their last value until something writes
 * them again. The On... handlers take input events and pass them to the matching ...Input setters,
 * which store them; gating and side effects sit in the handlers, so calling a setter directly
 * skips them. Nothing here clears a button request after it is read.
 */
#include "combat/PlayerInputState.h"

#include "platform/Log.h"
#include "platform/device/DeviceServices.h"

void PlayerInputState::OnApplicationFocus(bool) {
  SetCursorState(cursorLocked);
}

void PlayerInputState::OnMove(glm::vec2 value) {
  MoveInput(value);
}

void PlayerInputState::OnLook(glm::vec2 value) {
  // A dropped value leaves the previous look in place rather than zeroing it.
  if (cursorInputForLook) LookInput(value);
}

void PlayerInputState::OnJump(bool pressed) {
  JumpInput(pressed);
}

void PlayerInputState::OnSprint(bool pressed) {
  // Sideways input is kept: a stick at (0.5, 0) becomes (0.5, 1) until the next move value
  // replaces it.
  move.y = 1.0f;
  eng::Log::Info("oper ayaha");
  SprintInput(pressed);
}

void PlayerInputState::OnMeleAttack(bool pressed) {
  meleInput(pressed);
}

void PlayerInputState::OnlaserAttack(bool pressed) {
  laserInput(pressed);
}

void PlayerInputState::OnjumpAtack(bool pressed) {
  jumpatackInput(pressed);
}

void PlayerInputState::OnBeamAttack(bool pressed) {
  beamInput(pressed);
}

void PlayerInputState::OnDodge(bool pressed) {
  dodgeInput(pressed);
}

void PlayerInputState::MoveInput(glm::vec2 newMoveDirection) {
  move = newMoveDirection;
}

void PlayerInputState::LookInput(glm::vec2 newLookDirection) {
  look = newLookDirection;
}

void PlayerInputState::JumpInput(bool newJumpState) {
  jump = newJumpState;
}

void PlayerInputState::SprintInput(bool newSprintState) {
  sprint = newSprintState;
}

void PlayerInputState::meleInput(bool state) {
  meleattack = state;
}

void PlayerInputState::laserInput(bool state) {
  laserattack = state;
}

void PlayerInputState::jumpatackInput(bool state) {
  jumpattack = state;
}

void PlayerInputState::beamInput(bool state) {
  beamattack = state;
}

void PlayerInputState::dodgeInput(bool state) {
  dodge = state;
}

void PlayerInputState::SetCursorState(bool newState) {
  // The request is not stored in cursorLocked, so the next focus change applies that field again
  // and may undo it.
  eng::DeviceServices::Current().SetPointerLock(newState);
}

namespace {
using S = PlayerInputState;
using Vec2Op = void (S::*)(float, float);
}  // namespace

void PlayerInputState::Release() {
  // Written straight to the fields, so letting go works whatever cursorInputForLook says.
  move = look = glm::vec2(0.0f);
  jump = sprint = false;
  meleattack = jumpattack = beamattack = laserattack = false;
}

const eng::OpTable& PlayerInputState::Ops() const {
  // Built once, on the first call. The casts pick the two-float overloads, since the bare names
  // would be ambiguous.
  static const eng::OpTable table{
      eng::Op<static_cast<Vec2Op>(&S::OnMove)>("OnMove"),
      eng::Op<static_cast<Vec2Op>(&S::OnLook)>("OnLook"),
      eng::Op<&S::OnJump>("OnJump"),
      eng::Op<&S::OnSprint>("OnSprint"),
      eng::Op<&S::OnMeleAttack>("OnMeleAttack"),
      eng::Op<&S::OnlaserAttack>("OnlaserAttack"),
      eng::Op<&S::OnjumpAtack>("OnjumpAtack"),
      eng::Op<&S::OnBeamAttack>("OnBeamAttack"),
      eng::Op<&S::OnDodge>("OnDodge"),
      eng::Op<static_cast<Vec2Op>(&S::MoveInput)>("MoveInput"),
      eng::Op<static_cast<Vec2Op>(&S::LookInput)>("LookInput"),
      eng::Op<&S::JumpInput>("JumpInput"),
      eng::Op<&S::SprintInput>("SprintInput"),
      eng::Op<&S::meleInput>("meleInput"),
      eng::Op<&S::laserInput>("laserInput"),
      eng::Op<&S::jumpatackInput>("jumpatackInput"),
      eng::Op<&S::beamInput>("beamInput"),
      eng::Op<&S::dodgeInput>("dodgeInput"),
      eng::Op<&S::SetCursorState>("SetCursorState"),
  };
  return table;
}
