// The point of view the world is drawn from. The main camera (tag "MainCamera") also carries
// the per-layer draw distances that keep far props and monsters off the GPU.
#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {

// Looks along its transform's forward (+Z) with +Y up and +X to the right of the screen.
class Camera final : public Behaviour {
  ENG_COMPONENT(Camera)
 public:
  void OnEnable() override;
  void OnDisable() override;

  // The first active and enabled camera whose object has the tag "MainCamera", or null.
  // Do not keep the pointer across frames; keep a Ref<Camera>.
  static Camera* main();
  static const std::vector<Ref<Camera>>& Enabled();

  // World to view space, GL style (the camera looks down -Z in view space); scale is ignored.
  glm::mat4 ViewMatrix() const;
  // Vertical field of view, GL clip depth -1..1. A non-positive aspect is taken as 1.
  glm::mat4 ProjectionMatrix(float aspect) const;
  // Screen pixels from the bottom-left corner (Screen's size), z = distance in front of the
  // camera in world units (negative behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  // Screen fractions from the top-left corner (0..1 inside the view), z = distance in front.
  glm::vec3 ViewportPoint(glm::vec3 world) const;
  // Whether the whole sphere lies inside the view: in front of the near plane and within the
  // screen's four edges, at Screen's aspect.
  bool SphereInView(glm::vec3 centre, float radius) const;
  // The draw distance for objects on `layer`: its entry, or farClipPlane when the entry is 0,
  // negative or beyond the far plane.
  float CullDistance(int layer) const;

  float fieldOfView = 60.0f;                        // degrees, vertical
  float nearClipPlane = 0.3f;                       // world units
  float farClipPlane = 1000.0f;                     // world units
  std::array<float, 32> layerCullDistances{};       // world units per layer, 0 = far plane
  glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};  // RGBA 0..1
};

}  // namespace eng
