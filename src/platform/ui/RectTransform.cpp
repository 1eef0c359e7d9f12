/*
 * Answers layout questions about one element by running PlaceObject on each call, so results
 * follow the present anchors, scales and screen size at the cost of a walk through the ancestors.
 */
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/ui/Layout.h"

namespace eng {

Rect RectTransform::rect() const {
  return PlaceObject(gameObject()).local;
}

Rect RectTransform::CanvasRect() const {
  return CanvasRectOf(PlaceObject(gameObject()));
}

Rect RectTransform::ScreenRect() const {
  return ScreenRectOf(PlaceObject(gameObject()));
}

Canvas* RectTransform::canvas() const {
  return PlaceObject(gameObject()).root;
}

// Pivot and local scale are left alone, so a scale other than 1 still makes the element differ
// from its parent's size.
void RectTransform::Stretch() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  sizeDelta = glm::vec2(0.0f);
  anchoredPosition = glm::vec2(0.0f);
}

void RectTransform::Describe(nlohmann::json& entry) const {
  Component::Describe(entry);
  entry["anchored"] = {anchoredPosition.x, anchoredPosition.y};
  const Rect px = ScreenRect();
  entry["rect"] = {px.min.x, px.min.y, px.max.x, px.max.y};
  const glm::vec3& scale = gameObject().transform().localScale;
  entry["scale"] = {scale.x, scale.y, scale.z};
}

ENG_NO_OPS(RectTransform)

}  // namespace eng
