#include "platform/ui/RectTransform.h"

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

void RectTransform::Stretch() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  sizeDelta = glm::vec2(0.0f);
  anchoredPosition = glm::vec2(0.0f);
}

ENG_NO_OPS(RectTransform)

}  // namespace eng
