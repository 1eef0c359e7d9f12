#include "platform/controls/CameraRig.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/controls/Smoothing.h"
#include "platform/physics/Physics.h"

namespace eng {
namespace {

glm::vec3 Offset(const GameObject& target, float distance, float height) {
  return target.transform().rotation() * glm::vec3(0.0f, height, -distance);
}

}  // namespace

void CameraRig::Start() {
  Place(0.0f, true);
}

void CameraRig::LateUpdate() {
  Place(Time::deltaTime(), false);
}

glm::vec3 CameraRig::DesiredPosition() const {
  if (!target) return transform().position();
  return target->transform().position() + Offset(*target, distance, height);
}

void CameraRig::Place(float dt, bool snap) {
  if (!target) return;
  const glm::vec3 goal = target->transform().position();
  if (snap || followSmoothTime <= 0.0f) {
    pivot_ = goal;
    pivotVelocity_ = glm::vec3(0.0f);
  } else {
    for (int i = 0; i < 3; ++i)
      pivot_[i] =
          Smoothing::SmoothDamp(pivot_[i], goal[i], pivotVelocity_[i], followSmoothTime, dt);
  }

  const glm::vec3 offset = Offset(*target, distance, height);
  const float full = glm::length(offset);
  if (full <= 0.0f) {
    transform().SetPosition(pivot_);
    return;
  }
  const glm::vec3 direction = offset / full;
  float allowed = full;
  RaycastHit hit;
  if (Physics::SphereCast(pivot_, collisionRadius, direction, hit, full, obstacleLayers,
                          QueryTriggers::Ignore))
    allowed = std::max(std::min(minDistance, full), hit.distance);

  // In at once (the view must never sit inside a rock), out gently (no pumping at edges).
  if (snap || allowed <= distance_) {
    distance_ = allowed;
    distanceVelocity_ = 0.0f;
  } else {
    distance_ = Smoothing::SmoothDamp(distance_, allowed, distanceVelocity_, returnSmoothTime, dt);
  }

  transform().SetPosition(pivot_ + direction * distance_);
  // The offset lies in the target's vertical plane, so looking back at the pivot keeps the
  // target's yaw: the stick's "forward" (the camera's yaw) is the target's.
  if (glm::length(pivot_ - transform().position()) > 1e-4f) transform().LookAt(pivot_);
  // After the look: the view jolts about its framing instead of swinging to look back.
  if (shake != glm::vec3(0.0f))
    transform().SetPosition(transform().position() + transform().rotation() * shake);
}

ENG_NO_OPS(CameraRig)

}  // namespace eng
