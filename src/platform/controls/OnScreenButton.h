// An on-screen button that reports whether a finger holds it (jump, sprint, attacks), unlike
// Button, which only reports a completed tap.
#pragma once

#include "platform/controls/OnScreenControl.h"
#include "platform/ui/UIEvent.h"

namespace eng {

// Needs a raycast-target Graphic on its object or a child. Sliding the finger off keeps it
// pressed until the finger lifts, as a thumb on a phone drifts; the drag itself goes to what
// lies beneath.
class OnScreenButton final : public OnScreenControl {
  ENG_COMPONENT(OnScreenButton)
 public:
  OnScreenButton() : OnScreenControl(false) {}

  bool pressed() const { return held(); }

  // Runs with true when a finger goes down on it and false when that finger lifts (or the
  // button is switched off while held).
  UIEvent<bool> onPressedChanged;

 private:
  void Pressed(const PointerData&) override { onPressedChanged.Invoke(true); }
  void Released() override { onPressedChanged.Invoke(false); }
};

}  // namespace eng
