#include "platform/controls/OnScreenLookZone.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace eng {

bool OnScreenLookZone::OnPointerDown(PointerData& data) {
  if (finger_ >= 0) return true;
  finger_ = data.id;
  dragged_ = false;
  pressTime_ = Time::unscaledTime();
  onPressed.Invoke();
  return true;
}

bool OnScreenLookZone::OnPointerClick(PointerData& data) {
  if (dragged_ || Time::unscaledTime() - pressTime_ > static_cast<double>(tapSeconds)) return true;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (w > 0.0f && h > 0.0f) onTap.Invoke(glm::vec2(data.position.x / w, data.position.y / h));
  return true;
}

bool OnScreenLookZone::OnPointerUp(PointerData& data) {
  if (data.id == finger_) finger_ = -1;
  return true;
}

// The event system follows a begin-drag with a drag of the same move; counting the move here
// too would turn the first step twice.
bool OnScreenLookZone::OnBeginDrag(PointerData& data) {
  if (data.id == finger_) dragged_ = true;
  return true;
}

bool OnScreenLookZone::OnDrag(PointerData& data) {
  if (data.id != finger_) return true;
  auto* rt = gameObject().GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  if (scale > 0.0f) pending_ += data.delta / scale;
  return true;
}

bool OnScreenLookZone::OnEndDrag(PointerData& data) {
  return OnPointerUp(data);
}

void OnScreenLookZone::Update() {
  const float dt = Time::deltaTime();
  const glm::vec2 look = dt > 0.0f ? pending_ * (degreesPerUnit / dt) : glm::vec2(0.0f);
  pending_ = glm::vec2(0.0f);
  if (look == sent_) return;
  sent_ = look;
  onLook.Invoke(sent_);
}

void OnScreenLookZone::OnDisable() {
  finger_ = -1;
  pending_ = glm::vec2(0.0f);
  if (sent_ == glm::vec2(0.0f)) return;
  sent_ = glm::vec2(0.0f);
  onLook.Invoke(sent_);
}

ENG_NO_OPS(OnScreenLookZone)

}  // namespace eng
