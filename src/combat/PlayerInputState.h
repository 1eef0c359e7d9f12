// The latest stick, look and button values of the player, written by the controls (on-screen,
// keyboard, pad, the driver) and read by the movement and combat controllers every frame.
#pragma once

#include <glm/vec2.hpp>

#include "platform/Behaviour.h"

class PlayerInputState : public eng::Behaviour {
  ENG_COMPONENT(PlayerInputState)

 public:
  // Locks the pointer if cursorLocked, else frees it, whenever the app gains or loses focus.
  void OnApplicationFocus(bool hasFocus) override;

  // Input-action handlers, one control value each. The (x, y) forms are what callers by name
  // use, as named operations carry no 2D vectors.
  void OnMove(glm::vec2 value);
  void OnMove(float x, float y) { OnMove(glm::vec2(x, y)); }
  // Ignored while cursorInputForLook is false.
  void OnLook(glm::vec2 value);
  void OnLook(float x, float y) { OnLook(glm::vec2(x, y)); }
  void OnJump(bool pressed);
  // Also sets move.y to 1, so the sprint action alone runs straight ahead.
  void OnSprint(bool pressed);
  void OnMeleAttack(bool pressed);
  void OnlaserAttack(bool pressed);
  void OnjumpAtack(bool pressed);
  void OnBeamAttack(bool pressed);
  void OnDodge(bool pressed);

  void MoveInput(glm::vec2 newMoveDirection);
  void MoveInput(float x, float y) { MoveInput(glm::vec2(x, y)); }
  void LookInput(glm::vec2 newLookDirection);
  void LookInput(float x, float y) { LookInput(glm::vec2(x, y)); }
  void JumpInput(bool newJumpState);
  void SprintInput(bool newSprintState);
  void meleInput(bool state);
  void laserInput(bool state);
  void jumpatackInput(bool state);
  void beamInput(bool state);
  void dodgeInput(bool state);
  // Locks the pointer (desktop look) if `newState`, else frees it.
  void SetCursorState(bool newState);
  // Lets go of everything: stick, look, jump, sprint and the four attack requests. The controls
  // report changes only, so what is released stays released until a hand moves again.
  void Release();

  glm::vec2 move{0.0f};  // stick: x right, y forward, each -1..1
  glm::vec2 look{0.0f};  // look delta: x yaw, y pitch (positive looks down)
  bool jump = false;
  bool sprint = false;
  bool meleattack = false;      // melee punch request
  bool jumpattack = false;      // jump attack request
  bool beamattack = false;      // request of the button wired to the beam input (the fire breath)
  bool laserattack = false;     // request of the button wired to the laser input (the beam)
  bool dodge = false;           // dodge roll request
  bool analogMovement = false;  // stick length scales the speed; else any deflection is full
  bool cursorLocked = true;     // pointer locked while the app has focus
  bool cursorInputForLook = true;  // false ignores pointer look input
};
