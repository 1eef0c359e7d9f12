// The main menu's camera: it circles slowly round a point of the arena (the player's monster
// idling there), looking at it, so the menu shows the world the player is about to fight in.
#pragma once

#include <glm/vec3.hpp>

#include "platform/Behaviour.h"

class MenuCameraOrbit : public eng::Behaviour {
  ENG_COMPONENT(MenuCameraOrbit)

 public:
  // Places the camera on its circle from the start, so the first frame already frames it.
  void Start() override;
  // After the monster's animation, on game time (an advert over the menu holds it too).
  void LateUpdate() override;

  glm::vec3 centre{0.0f};  // world point circled (the monster's chest)
  float radius = 9.0f;     // m from the centre, horizontally
  float height = 1.0f;     // m above the centre
  // m to the camera's right of the centre that it looks at: the monster stands left of the
  // menu's buttons instead of behind them.
  float sideOffset = 6.0f;
  // m above the centre that it looks at on a portrait screen instead: the monster stands
  // below the menu's column there.
  float portraitRise = 3.2f;
  float degreesPerSecond = 6.0f;  // one turn a minute
  float angle = 200.0f;           // degrees round the circle, 0 on +Z

 private:
  void Place();
};
