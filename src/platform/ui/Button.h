// A control that runs its click listeners when a finger goes down and comes up on it. It
// needs a Graphic with raycastTarget on its object or a child to catch the touch.
#pragma once

#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIEvent.h"

namespace eng {

// A non-interactable button still takes the touch (nothing behind it gets the press) but runs
// no listener, as on a phone.
class Button final : public UIBehaviour {
  ENG_COMPONENT(Button)
 public:
  bool OnPointerDown(PointerData&) override { return true; }
  bool OnPointerUp(PointerData&) override { return true; }
  bool OnPointerClick(PointerData&) override;

  // Runs the click listeners as a tap would (keys and the pad press buttons this way).
  void Press() {
    if (interactable) onClick.Invoke();
  }

  UIEvent<> onClick;
  bool interactable = true;
  bool cancel = false;  // the back key presses it while it can be reached (close, back, no)
  // False: keys never move the focus onto it (an advert's banner, which a key press must not
  // open by surprise); a tap still presses it.
  bool focusable = true;
};

}  // namespace eng
