// The sun: one directional light shining along its transform's forward. The renderer uses the
// first enabled one; ambient light and fog live in RenderSettings.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {

class Light final : public Behaviour {
  ENG_COMPONENT(Light)
 public:
  void OnEnable() override;
  void OnDisable() override;

  // The light the renderer uses (the first enabled), or null: then only ambient lights.
  static Light* main();

  glm::vec3 color{1.0f, 0.96f, 0.88f};  // RGB 0..1
  float intensity = 1.0f;               // multiplier, 0 = off
};

}  // namespace eng
