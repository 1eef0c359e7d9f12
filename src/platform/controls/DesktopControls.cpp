#include "platform/controls/DesktopControls.h"

#include <vector>

#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/input/Input.h"

namespace eng {
namespace {

bool Held(const char* key, const char* pad) {
  return Input::GetKey(key) || Input::GetKey(pad);
}

float KeyAxis(const char* minus, const char* minusAlt, const char* plus, const char* plusAlt) {
  float v = 0.0f;
  if (Input::GetKey(plus) || Input::GetKey(plusAlt)) v += 1.0f;
  if (Input::GetKey(minus) || Input::GetKey(minusAlt)) v -= 1.0f;
  return v;
}

std::vector<Ref<DesktopControls>>& Enabled() {
  static std::vector<Ref<DesktopControls>> enabled;
  return enabled;
}

}  // namespace

void DesktopControls::OnEnable() {
  Enabled().push_back(Ref<DesktopControls>(this));
}

void DesktopControls::OnDisable() {
  std::erase(Enabled(), Ref<DesktopControls>(this));
}

void DesktopControls::PollAll() {
  auto& all = Enabled();
  std::erase_if(all, [](const Ref<DesktopControls>& d) { return !d; });
  // Index loop: a listener may enable or disable controls.
  for (size_t i = 0; i < all.size(); ++i)
    if (DesktopControls* d = all[i].Get(); d && d->isActiveAndEnabled()) d->Poll();
}

glm::vec2 DesktopControls::Stick(const char* xAxis, const char* yAxis) const {
  const glm::vec2 v(Input::GetAxis(xAxis), Input::GetAxis(yAxis));
  return glm::length(v) <= stickDeadZone ? glm::vec2(0.0f) : v;
}

void DesktopControls::Report(bool now, bool& last, UIEvent<bool>& event) {
  if (now == last) return;
  last = now;
  event.Invoke(now);
}

void DesktopControls::Poll() {
  glm::vec2 move(KeyAxis("A", "Left", "D", "Right"), KeyAxis("S", "Down", "W", "Up"));
  if (move == glm::vec2(0.0f)) move = Stick("LeftX", "LeftY");
  if (move != move_) {
    move_ = move;
    onMove.Invoke(move_);
  }

  const float dt = Time::deltaTime();
  glm::vec2 look(0.0f);
  if (Input::pointerLocked() && dt > 0.0f) look = Input::mouseDelta() * mouseDegreesPerPixel / dt;
  const glm::vec2 right = Stick("RightX", "RightY");
  look += glm::vec2(right.x, -right.y) * padLookDegreesPerSecond;
  if (look != look_) {
    look_ = look;
    onLook.Invoke(look_);
  }

  Report(Held("Space", "Pad A"), jump_, onJump);
  Report(Held("Left Shift", "Pad LeftShoulder"), sprint_, onSprint);
  Report(Held("J", "Pad X"), punch_, onPunch);
  Report(Held("K", "Pad Y"), jumpAttack_, onJumpAttack);
  Report(Held("L", "Pad B"), beam_, onBeam);
  Report(Held("I", "Pad RightShoulder"), fire_, onFire);

  if (Input::GetKeyDown("Escape") && Input::pointerLocked()) onPointerLock.Invoke(false);
  if (Input::GetKeyDown("H") && touchControls)
    touchControls->SetActive(!touchControls->activeSelf());
}

ENG_NO_OPS(DesktopControls)

}  // namespace eng
