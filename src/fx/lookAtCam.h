// Turns a world-space display (an enemy's health bar) about the vertical axis to face the
// camera, so it reads the right way round from wherever the player looks.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/render/Camera.h"

class lookAtCam : public eng::Behaviour {
  ENG_COMPONENT(lookAtCam)

 public:
  // Takes the main camera.
  void Start() override;
  // Looks at the camera brought down to the own height, then turns half round: a flat display
  // shows its front along -forward, so forward must point away from the camera.
  void Update() override;

 private:
  eng::Ref<eng::Camera> cameraToLookAt;  // absent when there was no main camera at start
};
