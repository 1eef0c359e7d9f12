/*
 * Turns the anchors, pivots and scales along a chain of objects into one rectangle. PlaceObject
 * recurses to the topmost ancestor and applies PlaceIn from there down, each step needing only its
 * parent's placement. CanvasRectOf and ScreenRectOf then map the finished placement to canvas
 * units or pixels.
 */
#include "platform/ui/Layout.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace eng {
namespace {

// A 100 by 40 element with pivot (0.5, 0) runs from (-50, 0) to (50, 40).
Rect LocalRect(glm::vec2 size, glm::vec2 pivot) {
  return {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

}  // namespace

UiPlacement ScreenPlacement() {
  UiPlacement p;
  p.local = {{0.0f, 0.0f},
             {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
  return p;
}

UiPlacement PlaceIn(const UiPlacement& parent, const GameObject& object) {
  const RectTransform* rt = object.GetComponent<RectTransform>();
  // Only the first canvas on the way down restarts the layout; one nested inside it is placed like
  // a plain element.
  if (!parent.root) {
    if (Canvas* canvas = object.GetComponent<Canvas>()) {
      const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
      glm::vec2 size = canvas->CanvasSize();
      UiPlacement p;
      p.local = LocalRect(size, pivot);
      p.origin = pivot * size;  // the canvas's bottom-left corner is the origin of its units
      p.root = canvas;
      return p;
    }
  }
  if (!rt) return parent;
  const glm::vec2 span = parent.local.size();
  const glm::vec2 aMin = parent.local.min + rt->anchorMin * span;
  const glm::vec2 aMax = parent.local.min + rt->anchorMax * span;
  // With a parent from -200 to 200, anchors 0 and 0.5 and sizeDelta -20, the anchors span -200 to
  // 0 and the width is 180.
  const glm::vec2 size = aMax - aMin + rt->sizeDelta;
  const glm::vec2 pivotInParent = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition;
  const glm::vec3& s = object.transform().localScale;
  UiPlacement p;
  p.local = LocalRect(size, rt->pivot);
  // The element's own scale is left out here, so it grows about its pivot, which stays put.
  p.origin = parent.origin + parent.scale * pivotInParent;
  p.scale = parent.scale * glm::vec2(s.x, s.y);
  p.root = parent.root;
  return p;
}

UiPlacement PlaceObject(const GameObject& object) {
  const GameObject* parent = object.parent();
  return PlaceIn(parent ? PlaceObject(*parent) : ScreenPlacement(), object);
}

Rect CanvasRectOf(const UiPlacement& p) {
  const glm::vec2 a = p.origin + p.scale * p.local.min;
  const glm::vec2 b = p.origin + p.scale * p.local.max;
  return {glm::min(a, b), glm::max(a, b)};  // a negative scale mirrors the rect
}

Rect ScreenRectOf(const UiPlacement& p) {
  if (p.root && p.root->renderMode == CanvasRenderMode::WorldSpace) return {};
  const float sf = p.root ? p.root->scaleFactor() : 1.0f;
  // A canvas's bottom edge sits on the top of the bottom inset when it fits above it.
  const float h = p.root ? p.root->ScreenAreaSize().y : static_cast<float>(Screen::height());
  const Rect c = CanvasRectOf(p);
  // Flips y: with sf 2 and h 1000, canvas y 100 to 200 becomes pixels 600 to 800.
  return {{c.min.x * sf, h - c.max.y * sf}, {c.max.x * sf, h - c.min.y * sf}};
}

}  // namespace eng
