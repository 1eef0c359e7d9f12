// The beam's visual: a bright ray from its object (the mouth) along its forward, as long as
// its base reach times attacks.laserlenght, or up to the first collider tagged "EnemyAi".
#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
}

class BeamRay : public eng::Behaviour {
  ENG_COMPONENT(BeamRay)

 public:
  void OnEnable() override;
  // After the animation has posed the head, so the ray leaves the mouth where it is drawn.
  void LateUpdate() override;

  float length() const { return length_; }

  float baseReach = 12.0f;          // metres before the reach factor
  uint32_t layerMask = 0xFFFFFFFF;  // what the ray looks through for an enemy
  eng::Ref<eng::GameObject> ray;    // stretched along the local z from the origin: scale.z = length
  eng::Ref<eng::GameObject> impact;  // put at the ray's end

 private:
  void Aim();
  float length_ = 0.0f;
};
