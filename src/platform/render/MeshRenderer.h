// Draws a mesh at its object's world transform in one flat colour. The renderer groups by mesh
// and material, so thousands of props cost a handful of draw calls.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/render/EnabledList.h"
#include "platform/render/Mesh.h"

namespace eng {

// Lit: the directional light, ambient and fog. Unlit: the flat colour with fog. Emissive: the
// flat colour, no fog (glows through distance haze, for beams and fire).
enum class MaterialKind { Lit, Unlit, Emissive };

class MeshRenderer final : public Behaviour {
  ENG_COMPONENT(MeshRenderer)
 public:
  void OnEnable() override;
  void OnDisable() override;
  // The state document: "screen" with where the main camera draws the bounds' centre (x, y,
  // screen fractions from the top-left) and whether the whole bounds lie inside its view.
  void Describe(nlohmann::json& entry) const override;

  // The bounding sphere in world space (centre, radius), as the renderer culls with; radius 0
  // without a mesh.
  glm::vec4 WorldSphere() const;

  // Renderers that are active and enabled, in the order they became so; null entries are
  // holes left by renderers since disabled.
  static const std::vector<Ref<MeshRenderer>>& Enabled();

  std::shared_ptr<const Mesh> mesh;  // nothing is drawn while null
  glm::vec4 color{1.0f};             // RGBA 0..1; alpha < 1 blends
  MaterialKind material = MaterialKind::Lit;
  bool castShadows = true;  // into the sun's shadow map (high quality); ground need not
  // What everything else stands on: drawn after the other opaque meshes, which hide much of it
  // while it hides little of them, so its hidden pixels fail the depth test before shading.
  bool ground = false;
  // 0..1, multiplies the colour's alpha: what stands between the camera and the player fades
  // by it without anyone else's colour changes being undone.
  float fade = 1.0f;
  float flash = 0.0f;  // 0..1: how far the colour is drawn towards white (a hit's flash)

  // The colour drawn: `color` taken towards white by `flash`, alpha kept.
  glm::vec4 DrawnColor() const;

 private:
  friend class EnabledList<MeshRenderer>;
  size_t enabledSlot_ = 0;  // where Enabled() holds this one while it is enabled
};

}  // namespace eng
