/*
 * Carries its object round a horizontal circle and aims it beside or above the centre, depending
 * on the screen's shape; Start and LateUpdate both position it through Place.
 */
#include "flow/MenuCameraOrbit.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/input/Screen.h"

void MenuCameraOrbit::Start() {
  Place();
}

void MenuCameraOrbit::LateUpdate() {
  // Wrapped to one turn so the angle stays small and keeps its float precision however long the
  // menu is open.
  angle = std::fmod(angle + degreesPerSecond * eng::Time::deltaTime(), 360.0f);
  Place();
}

void MenuCameraOrbit::Place() {
  const float a = glm::radians(angle);
  const glm::vec3 out(std::sin(a), 0.0f, std::cos(a));  // from the centre to the camera
  // At angle 0, out is (0, 0, 1) and right is (-1, 0, 0).
  const glm::vec3 right(-out.z, 0.0f, out.x);           // the camera's right, looking back
  eng::Transform& t = transform();
  t.SetPosition(centre + out * radius + glm::vec3(0, height, 0));
  const bool portrait = eng::Screen::height() > eng::Screen::width();
  t.LookAt(centre + (portrait ? glm::vec3(0, portraitRise, 0) : right * sideOffset));
}

ENG_NO_OPS(MenuCameraOrbit)
