// Scene-wide lighting and fog, one set for the whole world rather than per camera: scene
// builders set them, the renderer reads them each frame. Reset() restores the defaults.
#pragma once

#include <glm/vec3.hpp>

namespace eng {

class RenderSettings {
 public:
  static void Reset();

  static inline glm::vec3 ambientColor{0.35f, 0.38f, 0.45f};  // RGB 0..1, added to lit colour
  static inline bool fogEnabled = false;
  static inline glm::vec3 fogColor{0.62f, 0.70f, 0.78f};  // RGB 0..1
  static inline float fogStart = 50.0f;                   // world units from the camera
  static inline float fogEnd = 300.0f;                    // world units; full fog beyond
};

}  // namespace eng
