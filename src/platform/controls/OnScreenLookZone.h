// The look area of the screen: a finger dragged across it turns the camera. It reports the
// frame's drag as a turn rate, and 0 in the first frame without movement.
#pragma once

#include <glm/vec2.hpp>

#include "platform/controls/OnScreenControl.h"
#include "platform/ui/UIEvent.h"

namespace eng {

// The value is degrees per second at a look sensitivity of 1 (x right, y down as on the
// screen: dragging up looks up), so a drag turns the camera by the same angle at any frame
// rate once the camera multiplies by the frame time. Only the finger that went down on the
// zone turns; a second finger elsewhere (the stick) is independent.
class OnScreenLookZone final : public OnScreenControl {
  ENG_COMPONENT(OnScreenLookZone)
 public:
  OnScreenLookZone() : OnScreenControl(true) {}

  // A finger that lifts again soon without having dragged is a tap.
  bool OnPointerClick(PointerData& data) override;
  // Reports this frame's look (the drags of phase Input), or 0 once after the last one.
  void Update() override;
  // Also forgets a drag not yet reported and reports 0 once, so the camera stops turning.
  void OnDisable() override;

  glm::vec2 value() const { return sent_; }

  // Runs with the look value whenever it changes.
  UIEvent<glm::vec2> onLook;
  // Runs when a finger goes down on the zone (desktop: the scene locks the pointer here).
  UIEvent<> onPressed;
  // Runs with where a tap landed, as screen fractions from the top-left (0..1).
  UIEvent<glm::vec2> onTap;

  float degreesPerUnit = 0.15f;  // camera turn per canvas unit dragged, degrees
  float tapSeconds = 0.35f;      // s: a press held longer is not a tap

 private:
  void Pressed(const PointerData& data) override;
  void DragBegan() override { dragged_ = true; }
  void Dragged(const PointerData& data) override;

  glm::vec2 pending_{0.0f};  // canvas units dragged since the last Update
  glm::vec2 sent_{0.0f};
  bool dragged_ = false;  // the pressed finger has moved past the drag threshold
  double pressTime_ = 0.0;
};

}  // namespace eng
