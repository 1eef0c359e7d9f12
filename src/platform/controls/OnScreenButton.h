// An on-screen button that reports whether a finger holds it (jump, sprint, attacks), unlike
// Button, which only reports a completed tap.
#pragma once

#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIEvent.h"

namespace eng {

// Needs a raycast-target Graphic on its object or a child. Sliding the finger off keeps it
// pressed until the finger lifts, as a thumb on a phone drifts.
class OnScreenButton final : public UIBehaviour {
  ENG_COMPONENT(OnScreenButton)
 public:
  bool OnPointerDown(PointerData& data) override;
  bool OnPointerUp(PointerData& data) override;
  // A button switched off while held is released.
  void OnDisable() override;

  bool pressed() const { return finger_ >= 0; }

  // Runs with true when a finger goes down on it and false when that finger lifts.
  UIEvent<bool> onPressedChanged;

 private:
  int finger_ = -1;
};

}  // namespace eng
