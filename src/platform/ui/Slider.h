// A horizontal slider: a value between minValue and maxValue that a finger sets by pressing or
// dragging across the track. Listeners run only when the value actually changes.
#pragma once

#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIEvent.h"

namespace eng {

// The track a finger maps onto is the handle's parent rect, else the fill's parent rect, else
// the slider's own rect; the pointer's x across it gives the normalized value directly (a
// press on the handle does not keep an offset). Needs a Graphic with raycastTarget on the
// slider's object or a child to catch the touch.
class Slider final : public UIBehaviour {
  ENG_COMPONENT(Slider)
 public:
  // Clamps the value the builder set and places the fill and handle.
  void Awake() override;
  bool OnPointerDown(PointerData& data) override;
  bool OnPointerUp(PointerData&) override { return true; }
  bool OnBeginDrag(PointerData&) override { return true; }
  bool OnDrag(PointerData& data) override;
  bool OnEndDrag(PointerData&) override { return true; }
  // The state document: "slider", the value.
  void Describe(nlohmann::json& entry) const override;

  float value() const { return value_; }
  // Clamped to minValue..maxValue (rounded with wholeNumbers); runs the listeners when the
  // stored value changes. NaN is refused with a warning.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  Ref<RectTransform> fillRect;    // optional: its anchorMax.x follows the normalized value
  Ref<RectTransform> handleRect;  // optional: its anchors' x follow the normalized value
  UIEvent<float> onValueChanged;

 private:
  // Returns true when the stored value changed.
  bool Set(float value);
  void UpdateVisuals();
  void SetFromPointer(glm::vec2 screenPixels);

  float value_ = 0.0f;
};

}  // namespace eng
