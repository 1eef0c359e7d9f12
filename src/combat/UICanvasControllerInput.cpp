/*
 * Passes control values on to PlayerInputState and keeps count of how many controls hold each
 * attack down. The Virtual methods write through Target(), which gives null when no input state is
 * set, and the four attack methods also report to Hold. From those counts Update raises the attack
 * requests again each frame while hold to repeat is on. Ops makes the same methods callable by
 * name.
 */
#include "combat/UICanvasControllerInput.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "combat/PlayerInputState.h"
#include "platform/Accessibility.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

PlayerInputState* UICanvasControllerInput::Target() {
  PlayerInputState* state = playerInputState.Get();
  // The flag is never reset here, so each component logs this at most once, however many inputs
  // are dropped.
  if (!state && !warnedMissing_) {
    eng::Log::Warning(gameObject().name() +
                      ": UICanvasControllerInput: no playerInputState; control input is dropped");
    warnedMissing_ = true;
  }
  return state;
}

void UICanvasControllerInput::VirtualMoveInput(glm::vec2 virtualMoveDirection) {
  if (auto* s = Target()) s->MoveInput(virtualMoveDirection);
}

void UICanvasControllerInput::VirtualLookInput(glm::vec2 virtualLookDirection) {
  if (auto* s = Target()) s->LookInput(virtualLookDirection);
}

void UICanvasControllerInput::VirtualJumpInput(bool virtualJumpState) {
  if (auto* s = Target()) s->JumpInput(virtualJumpState);
}

void UICanvasControllerInput::VirtualSprintInput(bool virtualSprintState) {
  auto* s = Target();
  if (!s) return;
  // Sprint and move are written together, so this shares the move field with VirtualMoveInput and
  // the later call wins.
  s->SprintInput(virtualSprintState);
  s->MoveInput(virtualSprintState ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f));
  eng::Log::Info(std::string("ayaa ha") + (virtualSprintState ? "True" : "False"));
}

void UICanvasControllerInput::VirtualMeleInput(bool state) {
  // Counted before Target() is asked, so presses and releases stay paired even while there is no
  // input state. The other attack methods keep the same order.
  Hold(kMele, state);
  if (auto* s = Target()) s->meleInput(state);
}

void UICanvasControllerInput::VirtuallaserInput(bool state) {
  Hold(kLaser, state);
  if (auto* s = Target()) s->laserInput(state);
}

void UICanvasControllerInput::VirtualjumpAttackInput(bool state) {
  Hold(kJumpAttack, state);
  if (auto* s = Target()) s->jumpatackInput(state);
}

void UICanvasControllerInput::VirtualbeamInput(bool state) {
  Hold(kBeam, state);
  if (auto* s = Target()) s->beamInput(state);
}

void UICanvasControllerInput::VirtualDodgeInput(bool state) {
  if (auto* s = Target()) s->dodgeInput(state);
}

namespace {

// The request flag of each held attack, as the state document names it.
constexpr const char* kRequestNames[] = {"meleattack", "laserattack", "jumpattack", "beamattack"};

}  // namespace

void UICanvasControllerInput::Hold(int attack, bool pressed) {
  int& n = held_[static_cast<size_t>(attack)];
  // Key down and finger down give 2; lifting the finger gives 1, so the attack is still held. A
  // release without a press stays at 0. Callers must report each press and release once, as a
  // repeated press would need an extra release.
  n = pressed ? n + 1 : std::max(0, n - 1);
}

void UICanvasControllerInput::Update() {
  // The combat controller clears each request once it has read it; asking again every frame
  // while a control holds it starts the attack again as soon as its lock and cooldown open.
  if (!eng::Accessibility::holdToRepeat) return;
  // Reads the reference directly instead of through Target(), so an unset input state is passed
  // over here without a warning.
  PlayerInputState* s = playerInputState.Get();
  if (!s) return;
  // The order must match the Attack enum and kRequestNames, since one index serves all three; a
  // swap would repeat the wrong attack.
  bool* requests[] = {&s->meleattack, &s->laserattack, &s->jumpattack, &s->beamattack};
  for (size_t i = 0; i < held_.size(); ++i)
    if (held_[i] > 0) *requests[i] = true;
}

void UICanvasControllerInput::Describe(nlohmann::json& entry) const {
  Behaviour::Describe(entry);
  // Made as an array up front, so "held" is an empty list, not null, when nothing is held.
  nlohmann::json held = nlohmann::json::array();
  for (size_t i = 0; i < held_.size(); ++i)
    if (held_[i] > 0) held.push_back(kRequestNames[i]);
  entry["attack_hold"] = {{"repeat", eng::Accessibility::holdToRepeat}, {"held", held}};
}

namespace {
using B = UICanvasControllerInput;
using Vec2Op = void (B::*)(float, float);
}  // namespace

const eng::OpTable& UICanvasControllerInput::Ops() const {
  // The move and look methods are overloaded, so the cast to Vec2Op is needed to pick the
  // two-float form. The table is built on the first call and shared by every instance.
  static const eng::OpTable table{
      eng::Op<static_cast<Vec2Op>(&B::VirtualMoveInput)>("VirtualMoveInput"),
      eng::Op<static_cast<Vec2Op>(&B::VirtualLookInput)>("VirtualLookInput"),
      eng::Op<&B::VirtualJumpInput>("VirtualJumpInput"),
      eng::Op<&B::VirtualSprintInput>("VirtualSprintInput"),
      eng::Op<&B::VirtualMeleInput>("VirtualMeleInput"),
      eng::Op<&B::VirtuallaserInput>("VirtuallaserInput"),
      eng::Op<&B::VirtualjumpAttackInput>("VirtualjumpAttackInput"),
      eng::Op<&B::VirtualbeamInput>("VirtualbeamInput"),
      eng::Op<&B::VirtualDodgeInput>("VirtualDodgeInput"),
  };
  return table;
}
