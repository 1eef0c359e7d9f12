// The sun's shadow map: a depth texture the opaque meshes are drawn into from the directional
// light, which the lit shader samples for soft shadows. Made on first use and made again by
// Release() then use, so a lost context costs nothing but one rebuild.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace eng {

class GlShadowMap {
 public:
  static constexpr int kSize = 512;            // texels per side: soft edges, and cheap to fill
  static constexpr float kHalfExtent = 40.0f;  // metres around the focus that cast and receive

  GlShadowMap() = default;
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  // The light's view and projection for a sun shining along `direction`, covering the square
  // of kHalfExtent around `focus`; snapped to whole texels so edges do not crawl as it moves.
  static glm::mat4 LightViewProjection(glm::vec3 direction, glm::vec3 focus);
  // Whether a caster bounded by the sphere (`centre`, `radius` metres) is worth drawing into the
  // map made with `lightViewProjection`: not when it lies wholly outside the map (nothing there
  // is shadowed), nor when it is smaller than half a texel (its shadow is lost in the filtered
  // edge).
  static bool Casts(const glm::mat4& lightViewProjection, glm::vec3 centre, float radius);

  // Binds the map as the target and clears it; false when the GL objects cannot be made.
  bool Begin();
  unsigned texture() const { return texture_; }
  // Frees the GL objects (the next Begin makes them again).
  void Release();

 private:
  unsigned fbo_ = 0, texture_ = 0;
};

}  // namespace eng
