/*
 * Drags collect in pending_, in canvas units, until Update turns the sum into a rate and clears
 * it. Presses record a time and reset the drag flag, which OnPointerClick later uses to tell taps
 * from drags and long holds.
 */
#include "platform/controls/OnScreenLookZone.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace eng {

void OnScreenLookZone::Pressed(const PointerData&) {
  dragged_ = false;
  pressTime_ = Time::unscaledTime();
  onPressed.Invoke();
}

bool OnScreenLookZone::OnPointerClick(PointerData& data) {
  if (dragged_ || Time::unscaledTime() - pressTime_ > static_cast<double>(tapSeconds)) return true;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (w > 0.0f && h > 0.0f) onTap.Invoke(glm::vec2(data.position.x / w, data.position.y / h));
  return true;
}

void OnScreenLookZone::Dragged(const PointerData& data) {
  auto* rt = gameObject().GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  if (scale > 0.0f) pending_ += data.delta / scale;
}

void OnScreenLookZone::Update() {
  const float dt = Time::deltaTime();
  // A drag of 20 units at 0.15 is 3 degrees, sent as 150 degrees per second in a 0.02 s frame.
  // With no frame time the rate is 0 and the drag is dropped.
  const glm::vec2 look = dt > 0.0f ? pending_ * (degreesPerUnit / dt) : glm::vec2(0.0f);
  pending_ = glm::vec2(0.0f);
  if (look == sent_) return;
  sent_ = look;
  onLook.Invoke(sent_);
}

void OnScreenLookZone::OnDisable() {
  OnScreenControl::OnDisable();
  pending_ = glm::vec2(0.0f);
  if (sent_ == glm::vec2(0.0f)) return;
  sent_ = glm::vec2(0.0f);
  onLook.Invoke(sent_);
}

ENG_NO_OPS(OnScreenLookZone)

}  // namespace eng
