/*
 * Keeps the enabled mesh renderers in a shared EnabledList and works out what others read of one:
 * its world bounding sphere, its drawn colour and its entry in the state document, which places
 * that sphere in the main camera's view.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"

namespace eng {
namespace {

EnabledList<MeshRenderer>& Registry() {
  static EnabledList<MeshRenderer> registry;
  return registry;
}

}  // namespace

void MeshRenderer::OnEnable() {
  // Engines in tests come and go without disabling everything; the list drops what they left.
  Registry().Add(*this);
}

void MeshRenderer::OnDisable() {
  Registry().Remove(*this);
}

const std::vector<Ref<MeshRenderer>>& MeshRenderer::Enabled() {
  return Registry().items();
}

glm::vec4 MeshRenderer::WorldSphere() const {
  const glm::mat4 model = transform().localToWorld();
  const glm::vec3 centre(model[3]);
  if (!mesh) return glm::vec4(centre, 0.0f);
  // The columns' lengths are the axis scales; the largest keeps the sphere around the mesh when
  // they differ: scales 1, 3 and 2 turn radius 0.5 into 1.5.
  const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
  return glm::vec4(centre, mesh->boundingRadius() * scale);
}

void MeshRenderer::Describe(nlohmann::json& entry) const {
  Behaviour::Describe(entry);
  if (flash > 0.0f) entry["flash"] = flash;
  const Camera* camera = Camera::main();
  if (!camera) return;
  const glm::vec4 sphere = WorldSphere();
  const glm::vec3 at = camera->ViewportPoint(glm::vec3(sphere));
  entry["screen"] = {
      {"x", at.x}, {"y", at.y}, {"on", camera->SphereInView(glm::vec3(sphere), sphere.w)}};
}

ENG_NO_OPS(MeshRenderer)

glm::vec4 MeshRenderer::DrawnColor() const {
  // NaN fails the first comparison and counts as 0. A flash of 0.25 takes a channel from 0.2 to
  // 0.4.
  const float f = flash > 0.0f ? (flash < 1.0f ? flash : 1.0f) : 0.0f;
  return glm::vec4(glm::vec3(color) + (glm::vec3(1.0f) - glm::vec3(color)) * f, color.a);
}

}  // namespace eng
