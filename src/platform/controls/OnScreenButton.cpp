#include "platform/controls/OnScreenButton.h"

namespace eng {

bool OnScreenButton::OnPointerDown(PointerData& data) {
  if (finger_ >= 0) return true;  // a second finger on a held button changes nothing
  finger_ = data.id;
  onPressedChanged.Invoke(true);
  return true;
}

bool OnScreenButton::OnPointerUp(PointerData& data) {
  if (data.id != finger_) return true;
  finger_ = -1;
  onPressedChanged.Invoke(false);
  return true;
}

void OnScreenButton::OnDisable() {
  if (finger_ < 0) return;
  finger_ = -1;
  onPressedChanged.Invoke(false);
}

ENG_NO_OPS(OnScreenButton)

}  // namespace eng
