// The on-screen movement stick: a knob dragged inside a ring. Its value is the knob's offset
// from the ring's centre over movementRange, clamped to the ring, and 0 again on release.
#pragma once

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "platform/controls/OnScreenControl.h"
#include "platform/ui/UIEvent.h"

namespace eng {

class RectTransform;

// Put it on the ring: an object with a RectTransform and a raycast-target Image. The finger
// that went down on it owns it until it lifts; other fingers (the look zone) stay independent.
class OnScreenStick final : public OnScreenControl {
  ENG_COMPONENT(OnScreenStick)
 public:
  OnScreenStick() : OnScreenControl(true) {}

  bool SteersPlay() const override { return true; }

  glm::vec2 value() const { return value_; }

  // Runs with the new value whenever it changes (x right, y up, length at most 1).
  UIEvent<glm::vec2> onValueChanged;

  Ref<RectTransform> knob;       // the dragged child; its anchoredPosition is set here
  float movementRange = 100.0f;  // canvas units from the centre to the ring's edge

 private:
  void Pressed(const PointerData& data) override { Track(data); }
  void Dragged(const PointerData& data) override { Track(data); }
  void Released() override { Set(glm::vec2(0.0f)); }
  void Track(const PointerData& data);
  void Set(glm::vec2 value);

  glm::vec2 value_{0.0f};
};

}  // namespace eng
