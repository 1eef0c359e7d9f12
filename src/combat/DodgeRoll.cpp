#include "combat/DodgeRoll.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "combat/PlayerInputState.h"
#include "combat/ThirdPersonController.h"
#include "combat/attacks.h"
#include "platform/EngineEvents.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"

void DodgeRoll::Start() {
  input_ = gameObject().GetComponent<PlayerInputState>();
  if (!mainCamera)
    if (auto* mover = gameObject().GetComponent<ThirdPersonController>())
      mainCamera = mover->mainCamera;
}

bool DodgeRoll::MayRoll() const {
  if (rolling_ || cooldownLeft_ > 0.0f) return false;
  // Looked up here, not kept from Start: the controller may join the object later.
  const attacks* a = gameObject().GetComponent<attacks>();
  return !a || (a->isAlive && !a->attacking());
}

bool DodgeRoll::Roll(glm::vec3 direction) {
  if (!MayRoll()) return false;
  direction.y = 0.0f;
  sign_ = 1.0f;
  if (glm::dot(direction, direction) < 1e-6f) {
    direction = -transform().forward();
    direction.y = 0.0f;
    sign_ = -1.0f;
  }
  if (glm::dot(direction, direction) < 1e-6f) direction = glm::vec3(0, 0, -1);
  direction_ = glm::normalize(direction);
  // A roll to a side or ahead turns the monster that way; a backward one keeps it facing.
  if (sign_ > 0.0f)
    transform().SetRotation(
        glm::angleAxis(std::atan2(direction_.x, direction_.z), glm::vec3(0, 1, 0)));
  rolling_ = true;
  time_ = 0.0f;
  cooldownLeft_ = cooldown;
  eng::EngineEvents::Custom("dodge", sign_ > 0.0f ? "roll" : "back", "cooldown_ms",
                            static_cast<int>(cooldown * 1000.0f));
  return true;
}

void DodgeRoll::Update() {
  const float dt = eng::Time::deltaTime();
  if (rolling_) {
    time_ += dt;
    if (time_ >= duration) rolling_ = false;
  }
  if (cooldownLeft_ > 0.0f) cooldownLeft_ = std::max(0.0f, cooldownLeft_ - dt);
  TakeRequest();
  if (eng::Image* sweep = cooldownSweep.Get())
    sweep->SetFillAmount(cooldown > 0.0f ? cooldownLeft_ / cooldown : 0.0f);
}

void DodgeRoll::TakeRequest() {
  PlayerInputState* in = input_.Get();
  if (!in || !in->dodge) return;
  // Dropped whether or not the roll starts, as attack requests are: nothing is queued.
  in->dodge = false;
  glm::vec3 wanted(0.0f);
  if (glm::dot(in->move, in->move) > 1e-4f) {
    const float yaw = mainCamera ? glm::radians(mainCamera->transform().eulerAngles().y) : 0.0f;
    const glm::vec2 m = glm::normalize(in->move);
    wanted = glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::vec3(m.x, 0.0f, m.y);
  }
  Roll(wanted);
}

glm::vec3 DodgeRoll::Velocity() const {
  if (!rolling_ || !(duration > 0.0f)) return glm::vec3(0.0f);
  // v(t) = v0 (1 - (t/T)^2) covers v0 T 2/3: the start is a burst, the end settles.
  const float u = std::clamp(time_ / duration, 0.0f, 1.0f);
  const float v0 = 1.5f * distance / duration;
  return direction_ * (v0 * (1.0f - u * u));
}

void DodgeRoll::LateUpdate() {
  eng::GameObject* m = model.Get();
  if (!m) return;
  eng::Transform& t = m->transform();
  if (!rolling_ && !tumbled_) return;
  // What the animator left this frame, or the pose from before the tumble when it left nothing.
  if (!tumbled_ || t.localRotation != wroteRotation_) baseRotation_ = t.localRotation;
  if (!tumbled_ || t.localPosition != wrotePosition_) basePosition_ = t.localPosition;
  if (!rolling_) {
    t.localRotation = baseRotation_;
    t.localPosition = basePosition_;
    tumbled_ = false;
    return;
  }
  const float u = std::clamp(time_ / std::max(duration, 1e-3f), 0.0f, 1.0f);
  const float eased = u * u * (3.0f - 2.0f * u);
  const glm::quat spin = glm::angleAxis(sign_ * eased * glm::two_pi<float>(), glm::vec3(1, 0, 0));
  // Turning about the body's middle, not the feet, keeps the monster above the ground.
  const glm::vec3 pivot(0.0f, tumbleHeight, 0.0f);
  t.localRotation = spin * baseRotation_;
  t.localPosition = basePosition_ + pivot - spin * pivot;
  wroteRotation_ = t.localRotation;
  wrotePosition_ = t.localPosition;
  tumbled_ = true;
}

void DodgeRoll::Describe(nlohmann::json& entry) const {
  eng::Behaviour::Describe(entry);
  entry["dodge"] = {
      {"rolling", rolling_},
      {"invulnerable", invulnerable()},
      {"cooldownLeft", cooldownLeft_},
  };
}

ENG_NO_OPS(DodgeRoll)
