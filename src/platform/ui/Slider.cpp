/*
 * Holds a slider's value and keeps its fill and handle in step with it. Presses and drags become a
 * fraction of the track's screen width, then a value through SetNormalizedValue and SetValue. Each
 * change passes through Set, which limits, rounds, stores and redraws; only SetValue runs the
 * listeners, so Awake stays silent.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace eng {
namespace {

RectTransform* ParentRect(const Ref<RectTransform>& child) {
  RectTransform* c = child.Get();
  GameObject* parent = c ? c->gameObject().parent() : nullptr;
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void Slider::Awake() {
  Set(value_);
  // Set redraws only on a change, so a value already within limits still needs this call to place
  // the fill and handle.
  UpdateVisuals();
}

bool Slider::Set(float value) {
  if (std::isnan(value)) {
    Log::Warning("Object '" + gameObject().Path() + "': Slider value NaN refused");
    return false;
  }
  // Not std::clamp: a builder may set minValue above maxValue, where clamp has no answer.
  if (value < minValue) value = minValue;
  // With reversed limits this test has the last word: minValue 5, maxValue 2 and value 3 give 5,
  // then 2.
  if (value > maxValue) value = maxValue;
  if (wholeNumbers) value = std::round(value);
  if (value == value_) return false;
  value_ = value;
  UpdateVisuals();
  return true;
}

void Slider::SetValue(float value) {
  if (Set(value)) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  Set(value);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = n;
  }
  if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = n;
}

void Slider::SetFromPointer(glm::vec2 px) {
  if (!interactable) return;
  RectTransform* track = ParentRect(handleRect);
  if (!track) track = ParentRect(fillRect);
  if (!track) track = gameObject().GetComponent<RectTransform>();
  if (!track) return;
  const Rect r = track->ScreenRect();
  // A world-space canvas gives an empty rect, so the pointer changes nothing there and the
  // division below never meets zero.
  if (r.width() <= 0.0f) return;
  // On a track from 100 to 300 pixels, a finger at 150 gives 0.25, which is 2.5 for limits 0 and
  // 10.
  SetNormalizedValue((px.x - r.min.x) / r.width());
}

bool Slider::OnPointerDown(PointerData& data) {
  SetFromPointer(data.position);
  // Taken even when not interactable, so the press does not walk on to a parent's handler.
  return true;
}

bool Slider::OnDrag(PointerData& data) {
  SetFromPointer(data.position);
  return true;
}

void Slider::Describe(nlohmann::json& entry) const {
  UIBehaviour::Describe(entry);
  entry["slider"] = value_;
}

ENG_NO_OPS(Slider)

}  // namespace eng
