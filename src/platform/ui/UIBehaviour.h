// Base of the UI behaviours that take pointer events (graphics, buttons, sliders, and game
// controls such as the on-screen stick). The event system calls these on the element under a
// finger and walks up to the parents until one returns true ("handled").
#pragma once

#include <glm/vec2.hpp>

#include "platform/Behaviour.h"

namespace eng {

class GameObject;

struct PointerData {
  int id = 0;                     // finger id; fingers are independent
  glm::vec2 position{0.0f};       // pixels, origin top-left, y down
  glm::vec2 delta{0.0f};          // pixels moved since the previous event of this finger
  glm::vec2 pressPosition{0.0f};  // where the finger went down
  GameObject* pressed = nullptr;  // the object whose handler took the down, if any
};

class UIBehaviour : public Behaviour {
 public:
  // The finger went down on this element (or a child that did not handle it). The handler that
  // returns true receives the matching up and, if the finger lifts over it, the click.
  virtual bool OnPointerDown(PointerData&) { return false; }
  virtual bool OnPointerUp(PointerData&) { return false; }
  virtual bool OnPointerClick(PointerData&) { return false; }
  // The finger moved past the drag threshold; the handler that returns true gets every OnDrag
  // and the OnEndDrag of this finger, even after the finger has left it.
  virtual bool OnBeginDrag(PointerData&) { return false; }
  virtual bool OnDrag(PointerData&) { return false; }
  virtual bool OnEndDrag(PointerData&) { return false; }
  // True for an element that steers play (the on-screen stick): while one can be touched, a
  // level is being played and the menu navigation leaves the keys to the game.
  virtual bool SteersPlay() const { return false; }

 protected:
  UIBehaviour() = default;
};

}  // namespace eng
