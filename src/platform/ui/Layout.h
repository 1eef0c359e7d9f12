// The layout arithmetic shared by RectTransform (one element on demand) and the event system
// (a walk over a whole canvas, carrying the parent's placement down instead of recomputing it).
#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/Rect.h"

namespace eng {

class Canvas;
class GameObject;

// How an element's local space maps to root-canvas units: canvasPoint = origin + scale * local.
struct UiPlacement {
  glm::vec2 origin{0.0f};
  glm::vec2 scale{1.0f};
  Rect local;              // the element's local rect (pivot at the origin)
  Canvas* root = nullptr;  // null above every canvas
};

// The placement every root starts from: the whole screen in pixels, no canvas.
UiPlacement ScreenPlacement();
// The placement of `object` given its parent's placement. A root canvas restarts the layout
// (screen-sized in screen space, its own size in world space); a plain object passes through.
UiPlacement PlaceIn(const UiPlacement& parent, const GameObject& object);
// The placement of `object`, walking up from the screen through every ancestor.
UiPlacement PlaceObject(const GameObject& object);

Rect CanvasRectOf(const UiPlacement& placement);
// Empty for world-space canvases.
Rect ScreenRectOf(const UiPlacement& placement);

}  // namespace eng
