// The striped fill of a colour-blind health bar: its stripes stay inside the filled part, cover
// a steady share of it, and stand still while the fill shrinks (so a bar losing health does not
// crawl), whatever the fill's length.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/UiSprites.h"

namespace {

using eng::Rect;
using eng::UiSprites;

float Area(const std::vector<UiSprites::Vertex>& v) {
  float a = 0.0f;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const glm::vec2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

// Whether a point lies in one of the triangles.
bool Covered(const std::vector<UiSprites::Vertex>& v, glm::vec2 p) {
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    auto side = [p](glm::vec2 u, glm::vec2 w) {
      return (w.x - u.x) * (p.y - u.y) - (w.y - u.y) * (p.x - u.x);
    };
    const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

TEST(UiStripes, StayInsideTheFillCoverASteadyShareAndStandStill) {
  const Rect full{{100.0f, 20.0f}, {860.0f, 50.0f}};  // a 760 x 30 bar
  std::vector<UiSprites::Vertex> whole;
  UiSprites::Stripes(full, full, glm::vec4(1.0f), whole);
  const struct { float fill; } cases[] = {{1.0f}, {0.73f}, {0.5f}, {0.031f}, {0.0f}};
  for (const auto c : cases) {
    const Rect filled{full.min, {full.min.x + full.width() * c.fill, full.max.y}};
    std::vector<UiSprites::Vertex> v;
    UiSprites::Stripes(full, filled, glm::vec4(1.0f), v);
    for (const auto& p : v) {
      EXPECT_GE(p.position.x, filled.min.x - 1e-3f) << c.fill;
      EXPECT_LE(p.position.x, filled.max.x + 1e-3f) << c.fill;
      EXPECT_GE(p.position.y, filled.min.y - 1e-3f) << c.fill;
      EXPECT_LE(p.position.y, filled.max.y + 1e-3f) << c.fill;
    }
    const float area = filled.width() * filled.height();
    if (c.fill >= 0.5f) {
      EXPECT_NEAR(Area(v) / area, 0.45f, 0.05f) << c.fill;
    } else if (c.fill == 0.0f) {
      EXPECT_TRUE(v.empty());
    }
    // Standing still: every stripe of the whole bar that lies wholly within the shorter fill
    // is drawn there too, so the shorter fill's stripes cover at least their area.
    std::vector<UiSprites::Vertex> within;
    for (size_t i = 0; i + 2 < whole.size(); i += 3) {
      bool inside = true;
      for (size_t k = 0; k < 3; ++k) inside &= whole[i + k].position.x <= filled.max.x + 1e-3f;
      if (inside)
        within.insert(within.end(), whole.begin() + static_cast<long>(i),
                      whole.begin() + static_cast<long>(i) + 3);
    }
    for (size_t i = 0; i + 2 < within.size(); i += 3) {
      const glm::vec2 centre =
          (within[i].position + within[i + 1].position + within[i + 2].position) / 3.0f;
      EXPECT_TRUE(Covered(v, centre)) << c.fill << ": a stripe moved from x " << centre.x;
    }
  }
}

}  // namespace
