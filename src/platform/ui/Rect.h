// An axis-aligned rectangle of the UI: canvas units (y up) or screen pixels (y down), as the
// function that returned it says. min is the corner with the smaller coordinates on both axes.
#pragma once

#include <glm/vec2.hpp>

namespace eng {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 center() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  // Edges count as inside, so a touch on the border of two neighbours hits the topmost one.
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace eng
