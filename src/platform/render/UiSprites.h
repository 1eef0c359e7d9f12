// The UI's built-in sprites, made of coloured triangles instead of textures: "circle" (a disc
// filling the rect's ellipse), "ring" (a soft glowing edge) and "vignette" (a red frame that
// fades to clear towards the middle, for hurt overlays). The image's colour multiplies them.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/Rect.h"

namespace eng {

class UiSprites {
 public:
  struct Vertex {
    glm::vec2 position;  // canvas units, y up
    glm::vec4 color;
  };
  // Appends the sprite's triangles (three vertices each) to `out`; false, appending nothing,
  // for a name that is no built-in sprite.
  static bool Build(std::string_view sprite, const Rect& rect, glm::vec4 color,
                    std::vector<Vertex>& out);
  // Redraws a radial fill's fan (centre first, then border points clockwise) as a round sweep
  // just inside the rect's ellipse, so a cooldown over a round button stays inside its rim.
  static void RoundFan(const Rect& rect, std::vector<glm::vec2>& fan);
  // Diagonal stripes over `filled`, a part of `full` (a bar's fill): the pattern is laid from
  // full's left edge, so it stands still while the fill shrinks, and is clipped to `filled`.
  // Appends triangles in `color`, one stripe every `full`'s height.
  static void Stripes(const Rect& full, const Rect& filled, glm::vec4 color,
                      std::vector<Vertex>& out);
  static constexpr float kRoundFanInset = 0.94f;  // of the rect's half size
};

}  // namespace eng
