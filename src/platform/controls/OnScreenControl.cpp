/*
 * Tracks which finger owns a control and passes only that finger's press, drags and release to the
 * derived class's hooks.
 */
#include "platform/controls/OnScreenControl.h"

namespace eng {

bool OnScreenControl::OnPointerDown(PointerData& data) {
  if (finger_ >= 0) return true;
  finger_ = data.id;
  Pressed(data);
  return true;
}

bool OnScreenControl::OnPointerUp(PointerData& data) {
  // An end-drag and a pointer-up may both arrive for one lift; the first clears the owner, so
  // Released runs once.
  if (!Owns(data)) return true;
  finger_ = -1;
  Released();
  return true;
}

bool OnScreenControl::OnBeginDrag(PointerData& data) {
  if (!followsDrag_) return false;
  if (Owns(data)) DragBegan();
  return true;
}

bool OnScreenControl::OnDrag(PointerData& data) {
  if (!followsDrag_) return false;
  if (Owns(data)) Dragged(data);
  return true;
}

bool OnScreenControl::OnEndDrag(PointerData& data) {
  if (!followsDrag_) return false;
  return OnPointerUp(data);
}

void OnScreenControl::OnDisable() {
  if (finger_ < 0) return;
  finger_ = -1;
  Released();
}

}  // namespace eng
