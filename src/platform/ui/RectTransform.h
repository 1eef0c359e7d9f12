// Where a UI element sits inside its parent: anchors, pivot, anchored position and size in
// canvas units (the canvas scaler maps them to pixels). Layout is computed on demand from
// the parent chain, so moving a parent or resizing the screen needs no update pass.
#pragma once

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/ui/Rect.h"

namespace eng {

class Canvas;

// Hazards: only the GameObject's transform().localScale (x and y) takes part in the layout;
// its localPosition and localRotation are ignored (UI elements are placed by anchoredPosition
// and never rotated). An object without a RectTransform between two elements passes its
// parent's rect through unchanged. Sibling order is the transform's children order: later
// siblings draw, and catch touches, on top.
class RectTransform final : public Component {
  ENG_COMPONENT(RectTransform)
 public:
  // The state document: "anchored", "rect" (screen pixels, [left, top, right, bottom]) and
  // "scale" (the object's local scale, which the layout uses).
  void Describe(nlohmann::json& entry) const override;

  // Local rect: the element's own space, pivot at the origin, canvas units, y up.
  Rect rect() const;
  // In the root canvas's units, origin at the canvas's bottom-left corner, y up. Elements
  // outside any canvas are laid out on the screen in pixels (scale 1), y up.
  Rect CanvasRect() const;
  // Pixels on the screen, origin top-left, y down. Empty (all zero) on a world-space canvas,
  // whose placement on the screen depends on a camera.
  Rect ScreenRect() const;
  // The root canvas this element is laid out in, or null.
  Canvas* canvas() const;

  // Anchors at 0..1 and a zero size delta: the element fills its parent.
  void Stretch();

  glm::vec2 anchorMin{0.5f};         // fraction of the parent rect, 0..1
  glm::vec2 anchorMax{0.5f};         // fraction of the parent rect, 0..1
  glm::vec2 pivot{0.5f};             // fraction of the own rect, 0..1
  glm::vec2 anchoredPosition{0.0f};  // canvas units, pivot relative to the anchors' point
  glm::vec2 sizeDelta{100.0f};       // canvas units, size minus the anchors' span
};

}  // namespace eng
