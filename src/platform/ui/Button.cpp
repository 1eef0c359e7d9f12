/*
 * Consumes every click, but invokes the listeners only while interactable.
 */
#include "platform/ui/Button.h"

namespace eng {

bool Button::OnPointerClick(PointerData&) {
  if (interactable) onClick.Invoke();
  return true;
}

ENG_NO_OPS(Button)

}  // namespace eng
