/*
 * Keeps the enabled cameras in one list and turns world positions into view space, pixels and
 * screen fractions. Enabling appends to the list, so main() finds the tagged camera that was
 * enabled earliest. ViewportPoint builds on WorldToScreenPoint, which runs a point through
 * ViewMatrix and ProjectionMatrix. SphereInView works in view space instead and repeats the
 * projection's clamps, so the two must change together.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/input/Screen.h"

namespace eng {
namespace {

std::vector<Ref<Camera>>& Registry() {
  static std::vector<Ref<Camera>> registry;
  return registry;
}

}  // namespace

void Camera::OnEnable() {
  auto& r = Registry();
  std::erase_if(r, [](const Ref<Camera>& c) { return !c; });
  r.push_back(Ref<Camera>(this));
}

void Camera::OnDisable() {
  std::erase(Registry(), Ref<Camera>(this));
}

// The live list, not a copy: enabling or disabling a camera while walking it invalidates
// iterators, and entries may be null.
const std::vector<Ref<Camera>>& Camera::Enabled() {
  return Registry();
}

Camera* Camera::main() {
  for (const Ref<Camera>& c : Registry())
    if (Camera* cam = c.Get(); cam && cam->gameObject().CompareTag("MainCamera")) return cam;
  return nullptr;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  const glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // Our world looks down +Z; GL's view space looks down -Z. The flip mirrors handedness, so the
  // backend treats clockwise screen triangles as front faces.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  // Negated so that NaN, as from 0 / 0 on an empty screen, also becomes 1.
  if (!(aspect > 0.0f)) aspect = 1.0f;
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  // Keeps the depth range from collapsing: near 0.3 with far 0.1 gives far 0.6.
  const float farPlane = std::max(farClipPlane, nearPlane * 2.0f);
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect, nearPlane,
                          farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix(w / h) * view;
  const float depth = -view.z;
  // clip.w equals depth, so it is zero on the plane through the eye, where the division has no
  // result. Behind the camera it is negative and x and y come out mirrored: check z first.
  if (clip.w == 0.0f) return {w * 0.5f, h * 0.5f, depth};
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h, depth};
}

glm::vec3 Camera::ViewportPoint(glm::vec3 world) const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const glm::vec3 p = WorldToScreenPoint(world);
  if (w <= 0.0f || h <= 0.0f) return {0.5f, 0.5f, p.z};
  // Pixels count up from the bottom, fractions down from the top: y 180 of 720 becomes 0.75.
  return {p.x / w, 1.0f - p.y / h, p.z};
}

bool Camera::SphereInView(glm::vec3 centre, float radius) const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const glm::vec4 view = ViewMatrix() * glm::vec4(centre, 1.0f);
  const float depth = -view.z;
  if (depth - radius < std::max(nearClipPlane, 1e-4f)) return false;
  // In view space the side planes pass through the eye; the sphere is inside when its centre
  // lies at least `radius` within each of them.
  const float tanY = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
  const float tanX = tanY * (h > 0.0f ? w / h : 1.0f);
  const auto inside = [&](float offset, float tanHalf) {
    // Distance from the plane |offset| = depth * tanHalf, measured along its normal.
    return (depth * tanHalf - std::fabs(offset)) / std::sqrt(1.0f + tanHalf * tanHalf) >= radius;
  };
  // At depth 10 with tanHalf 0.577, an offset of 3 leaves 2.4 to the plane: radius 2 passes, 2.5
  // fails.
  return inside(view.x, tanX) && inside(view.y, tanY);
}

float Camera::CullDistance(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layerCullDistances.size())) return farClipPlane;
  const float d = layerCullDistances[static_cast<size_t>(layer)];
  return (d > 0.0f && d < farClipPlane) ? d : farClipPlane;
}

ENG_NO_OPS(Camera)

}  // namespace eng
