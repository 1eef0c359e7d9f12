/*
 * Polls keys, mouse and pad once per frame and turns them into change events. Enabling a component
 * adds it to a shared list and installs PollAll as the event system's hook; PollAll then calls
 * Poll on each live, enabled entry. Poll compares every reading with the one it stored last and
 * stores the new one before invoking, so listeners run on changes only.
 */
#include "platform/controls/DesktopControls.h"

#include <vector>

#include <glm/geometric.hpp>

#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace eng {
namespace {

bool AnyHeld(const std::vector<std::string>& keys) {
  for (const std::string& k : keys)
    if (Input::GetKey(k)) return true;
  return false;
}

// Opposite keys held together cancel to 0, and an empty key list counts as not held.
float KeyAxis(const std::vector<std::string>& minus, const std::vector<std::string>& plus) {
  return (AnyHeld(plus) ? 1.0f : 0.0f) - (AnyHeld(minus) ? 1.0f : 0.0f);
}

std::vector<Ref<DesktopControls>>& Enabled() {
  static std::vector<Ref<DesktopControls>> enabled;
  return enabled;
}

}  // namespace

void DesktopControls::OnEnable() {
  Enabled().push_back(Ref<DesktopControls>(this));
  EventSystem::afterFingers = &DesktopControls::PollAll;
}

void DesktopControls::OnDisable() {
  // The hook stays installed; with an empty list PollAll has nothing to poll.
  std::erase(Enabled(), Ref<DesktopControls>(this));
}

void DesktopControls::PollAll() {
  // While an advert covers the game the keys and the pad are the advert's (its close button).
  if (Time::held()) return;
  auto& all = Enabled();
  std::erase_if(all, [](const Ref<DesktopControls>& d) { return !d; });
  // Index loop: a listener may enable or disable controls.
  for (size_t i = 0; i < all.size(); ++i)
    if (DesktopControls* d = all[i].Get(); d && d->isActiveAndEnabled()) d->Poll();
}

glm::vec2 DesktopControls::Stick(const char* xAxis, const char* yAxis) const {
  const glm::vec2 v(Input::GetAxis(xAxis), Input::GetAxis(yAxis));
  // The dead zone tests the stick's length, not each axis: (0.1, 0.1) is about 0.14 and reads as
  // 0. Beyond it the raw value passes unscaled.
  return glm::length(v) <= stickDeadZone ? glm::vec2(0.0f) : v;
}

void DesktopControls::SetInputMap(const InputMap& map) {
  steering_.up = map.up;
  steering_.down = map.down;
  steering_.left = map.left;
  steering_.right = map.right;
  for (const InputMap::Action& a : map.actions) {
    Action(a.name);
    // `held` is left alone, so if an action was down and its new keys are not, the next Poll
    // reports the release.
    for (auto& bound : actions_)
      if (bound->name == a.name) bound->keys = a.keys;
  }
}

UIEvent<bool>& DesktopControls::Action(std::string_view name) {
  for (auto& bound : actions_)
    if (bound->name == name) return bound->event;
  actions_.push_back(std::make_unique<BoundAction>());
  actions_.back()->name = std::string(name);
  return actions_.back()->event;
}

void DesktopControls::Poll() {
  glm::vec2 move(KeyAxis(steering_.left, steering_.right), KeyAxis(steering_.down, steering_.up));
  if (move == glm::vec2(0.0f)) move = Stick("LeftX", "LeftY");
  if (move != move_) {
    move_ = move;
    onMove.Invoke(move_);
  }

  const float dt = Time::deltaTime();
  glm::vec2 look(0.0f);
  // Mouse movement is an amount per frame, so it is divided by the frame time to give a rate: 10
  // pixels at 0.12 in 1/60 s is 72 degrees per second. The pad's deflection already is a rate.
  if (Input::pointerLocked() && dt > 0.0f) look = Input::mouseDelta() * mouseDegreesPerPixel / dt;
  const glm::vec2 right = Stick("RightX", "RightY");
  look += glm::vec2(right.x, -right.y) * padLookDegreesPerSecond;
  if (look != look_) {
    look_ = look;
    onLook.Invoke(look_);
  }

  // Index loop: a listener may bind more actions.
  for (size_t i = 0; i < actions_.size(); ++i) {
    BoundAction& a = *actions_[i];
    const bool held = AnyHeld(a.keys);
    if (held == a.held) continue;
    a.held = held;
    a.event.Invoke(held);
  }
}

ENG_NO_OPS(DesktopControls)

}  // namespace eng
