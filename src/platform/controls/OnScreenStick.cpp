/*
 * Turns the owning finger's position into a stick value: Track measures and limits it, and Set
 * moves the knob and reports changes.
 */
#include "platform/controls/OnScreenStick.h"

#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace eng {

void OnScreenStick::Track(const PointerData& data) {
  auto* rt = gameObject().GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!rt || !canvas || movementRange <= 0.0f) return;
  const glm::vec2 offset = canvas->ScreenToCanvas(data.position) - rt->CanvasRect().center();
  glm::vec2 v = offset / movementRange;
  const float length = glm::length(v);
  // Shortens the offset but keeps its direction: 150 units right with a range of 100 gives (1, 0).
  if (length > 1.0f) v /= length;
  Set(v);
}

void OnScreenStick::Set(glm::vec2 value) {
  if (knob) knob->anchoredPosition = value * movementRange;
  if (value == value_) return;
  value_ = value;
  onValueChanged.Invoke(value_);
}

ENG_NO_OPS(OnScreenStick)

}  // namespace eng
