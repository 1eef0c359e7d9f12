#include "platform/ui/Button.h"

namespace eng {

bool Button::OnPointerClick(PointerData&) {
  if (interactable) onClick.Invoke();
  return true;
}

const OpTable& Button::Ops() const {
  static const OpTable table;
  return table;
}

}  // namespace eng
