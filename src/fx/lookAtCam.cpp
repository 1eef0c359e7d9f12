#include "fx/lookAtCam.h"

#include <glm/vec3.hpp>

#include "platform/GameObject.h"

void lookAtCam::Start() {
  cameraToLookAt = eng::Camera::main();
}

void lookAtCam::Update() {
  eng::Camera* camera = cameraToLookAt.Get();
  if (!camera) return;
  eng::Transform& own = transform();
  glm::vec3 point = camera->transform().position();
  point.y = own.position().y;
  // Straight above or below the camera there is no horizontal direction to face; LookAt keeps
  // the rotation then, and so must the half turn, or the display would flip every frame.
  const glm::vec3 offset = point - own.position();
  if (offset.x * offset.x + offset.z * offset.z < 1e-12f) return;
  own.LookAt(point);
  own.Rotate({0.0f, 180.0f, 0.0f});
}

ENG_NO_OPS(lookAtCam)
