// The bridge the on-screen stick, look zone and buttons (and the keyboard and pad) call with
// their values; it writes them into the player input state, so every device acts the same.
#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

class PlayerInputState;

class UICanvasControllerInput : public eng::Behaviour {
  ENG_COMPONENT(UICanvasControllerInput)

 public:
  // While hold to repeat is on, asks again for every attack a control holds down.
  void Update() override;
  // The state document: "attack_hold" with `repeat` (the setting) and `held` (the request
  // flags of the attacks a control holds down).
  void Describe(nlohmann::json& entry) const override;

  // Each writes one field of playerInputState; the (x, y) forms are for callers by name.
  // Without an input state they warn once and do nothing.
  void VirtualMoveInput(glm::vec2 virtualMoveDirection);
  void VirtualMoveInput(float x, float y) { VirtualMoveInput(glm::vec2(x, y)); }
  void VirtualLookInput(glm::vec2 virtualLookDirection);
  void VirtualLookInput(float x, float y) { VirtualLookInput(glm::vec2(x, y)); }
  void VirtualJumpInput(bool virtualJumpState);
  // The sprint button runs straight ahead: move becomes (0, 1) while held and (0, 0) after.
  void VirtualSprintInput(bool virtualSprintState);
  void VirtualMeleInput(bool state);
  void VirtuallaserInput(bool state);
  void VirtualjumpAttackInput(bool state);
  void VirtualbeamInput(bool state);
  void VirtualDodgeInput(bool state);

  eng::Ref<PlayerInputState> playerInputState;  // set in the scene

 private:
  enum Attack { kMele, kLaser, kJumpAttack, kBeam };
  PlayerInputState* Target();
  // A press or release of an attack's control; counted, as a key and a finger may both hold it.
  void Hold(int attack, bool pressed);
  bool warnedMissing_ = false;
  std::array<int, 4> held_{};  // controls holding each Attack down
};
