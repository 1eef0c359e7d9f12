// The part of an image's rectangle that a fill amount shows: a shorter rectangle for horizontal
// and vertical fills, a triangle fan for radial ones (cooldown rings). Plain geometry, so tests
// can check the covered area without a GPU.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

namespace eng {

// Works in canvas units with y up, where the fill origins mean what Image documents.
class UiFill {
 public:
  // Horizontal (origin 0 left, 1 right) or vertical (0 bottom, 1 top); amount clamped 0..1.
  static Rect Linear(const Rect& rect, FillMethod method, int origin, float amount);
  // A fan (the centre first, then points on the border) covering `amount` of the full turn,
  // clockwise from the border point straight below (0), right of (1), above (2) or left of (3)
  // the centre. Empty when nothing shows.
  static void Radial(const Rect& rect, int origin, float amount, std::vector<glm::vec2>& fan);
};

}  // namespace eng
