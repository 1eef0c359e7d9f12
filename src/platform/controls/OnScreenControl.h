// Base of the on-screen controls (stick, look zone, buttons): the first finger that goes down
// on one owns it until that finger lifts, so two thumbs on two controls stay independent.
#pragma once

#include "platform/ui/UIBehaviour.h"

namespace eng {

// A second finger on a held control changes nothing. A control that follows its finger
// (followsDrag) takes that finger's drags even after it has left the control; one that does
// not leaves drags to what lies beneath, as a button does.
class OnScreenControl : public UIBehaviour {
 public:
  bool OnPointerDown(PointerData& data) final;
  bool OnPointerUp(PointerData& data) final;
  // The event system follows a begin-drag with a drag of the same move; counting the move in
  // both would take the first step twice, so only Dragged sees it.
  bool OnBeginDrag(PointerData& data) final;
  bool OnDrag(PointerData& data) final;
  bool OnEndDrag(PointerData& data) final;
  // A control switched off while held lets go, so nothing stays pressed or keeps walking.
  void OnDisable() override;

  bool held() const { return finger_ >= 0; }

 protected:
  explicit OnScreenControl(bool followsDrag) : followsDrag_(followsDrag) {}

  // The owning finger went down on the control.
  virtual void Pressed(const PointerData&) {}
  // The owning finger lifted, or the control was switched off while held.
  virtual void Released() {}
  // The owning finger moved past the drag threshold, then each of its moves.
  virtual void DragBegan() {}
  virtual void Dragged(const PointerData&) {}

 private:
  bool Owns(const PointerData& data) const { return finger_ >= 0 && data.id == finger_; }

  const bool followsDrag_;
  int finger_ = -1;  // the finger that holds the control, -1 none
};

}  // namespace eng
