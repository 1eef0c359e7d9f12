// The on-screen movement stick: a knob dragged inside a ring. Its value is the knob's offset
// from the ring's centre over movementRange, clamped to the ring, and 0 again on release.
#pragma once

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIEvent.h"

namespace eng {

class RectTransform;

// Put it on the ring: an object with a RectTransform and a raycast-target Image. The finger
// that went down on it owns it until it lifts; other fingers (the look zone) stay independent.
class OnScreenStick final : public UIBehaviour {
  ENG_COMPONENT(OnScreenStick)
 public:
  bool OnPointerDown(PointerData& data) override;
  bool OnPointerUp(PointerData& data) override;
  bool OnBeginDrag(PointerData& data) override;
  bool OnDrag(PointerData& data) override;
  bool OnEndDrag(PointerData& data) override;
  bool SteersPlay() const override { return true; }
  // A stick switched off mid-drag lets go, so the monster does not keep walking.
  void OnDisable() override;

  glm::vec2 value() const { return value_; }

  // Runs with the new value whenever it changes (x right, y up, length at most 1).
  UIEvent<glm::vec2> onValueChanged;

  Ref<RectTransform> knob;       // the dragged child; its anchoredPosition is set here
  float movementRange = 100.0f;  // canvas units from the centre to the ring's edge

 private:
  void Track(const PointerData& data);
  void Set(glm::vec2 value);

  glm::vec2 value_{0.0f};
  int finger_ = -1;  // the finger that holds the stick, -1 none
};

}  // namespace eng
