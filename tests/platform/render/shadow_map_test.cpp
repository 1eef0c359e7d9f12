// Which casters go into the sun's shadow map: those that overlap the map's square and are big
// enough to leave a mark at its resolution. Leaving one out that overlaps would lose a shadow;
// keeping ones outside costs the frame their vertices for nothing.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/gl/GlShadowMap.h"

namespace {

using eng::GlShadowMap;

TEST(GlShadowMap, CastsOnlyWhatOverlapsTheMapAndIsBigEnoughToShow) {
  constexpr float kEdge = GlShadowMap::kHalfExtent;
  const float halfTexel = kEdge / static_cast<float>(GlShadowMap::kSize);
  const glm::vec3 down(0, -1, 0), slanted = glm::normalize(glm::vec3(1, -1, 0.5f));
  const glm::vec3 focus(10, 0, 10);
  struct Case {
    const char* what;
    glm::vec3 sun, centre;
    float radius;
    bool casts;
  };
  const Case cases[] = {
      {"at the focus", down, focus, 1.0f, true},
      {"near the edge, inside", down, focus + glm::vec3(kEdge - 2, 0, 0), 1.0f, true},
      {"centre outside, bounds overlapping", down, focus + glm::vec3(0, 0, kEdge + 0.5f), 1.0f,
       true},
      {"beyond the edge", down, focus + glm::vec3(kEdge + 2, 0, 0), 1.0f, false},
      {"beyond a corner", down, focus + glm::vec3(kEdge + 1, 0, -kEdge - 1), 1.0f, false},
      {"smaller than half a texel", down, focus, halfTexel * 0.9f, false},
      {"a texel across", down, focus, halfTexel * 1.1f, true},
      {"high up the sun's ray", slanted, focus - slanted * 60.0f, 1.0f, true},
      {"beyond the light's depth", slanted, focus + slanted * 200.0f, 1.0f, false},
      {"off the slanted map", slanted, focus + glm::vec3(0, 0, 3 * kEdge), 2.0f, false},
  };
  for (const Case& c : cases) {
    const glm::mat4 light = GlShadowMap::LightViewProjection(c.sun, focus);
    EXPECT_EQ(GlShadowMap::Casts(light, c.centre, c.radius), c.casts) << c.what;
  }
}

}  // namespace
