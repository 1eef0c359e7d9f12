// The third-person camera: it sits behind and above the object it follows, turned with it and
// looking at it, and pulls in when scenery stands between them so the player stays in view.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {

class GameObject;

// Put it on the camera object and create that object after the one that turns the target, so
// this LateUpdate sees the target's rotation of the same frame. The pull-in is a sphere cast
// against obstacleLayers only: keep the player's own colliders (and anything that should not
// push the camera, such as triggers) off those layers.
class CameraRig final : public Behaviour {
  ENG_COMPONENT(CameraRig)
 public:
  // Places the camera at once, so the first frame does not swoop in from the origin.
  void Start() override;
  void LateUpdate() override;

  // Where the camera would be with nothing in the way (world space).
  glm::vec3 DesiredPosition() const;
  // Distance from the target actually used in the last LateUpdate.
  float currentDistance() const { return distance_; }

  Ref<GameObject> target;          // the camera target; the camera turns with its rotation
  float distance = 5.0f;           // metres behind the target
  float height = 0.6f;             // metres above the target, in the target's frame
  float followSmoothTime = 0.05f;  // seconds for the pivot to catch up; 0 follows rigidly
  float returnSmoothTime = 0.3f;   // seconds to ease back out after an obstacle
  float collisionRadius = 0.3f;    // metres, radius of the cast sphere
  float minDistance = 0.5f;        // metres; never closer than this
  uint32_t obstacleLayers = 1;     // layer mask of what pulls the camera in
  // Camera shake: metres in the camera's own axes (x right, y up, z forward) added on top of
  // the framing every frame; whoever shakes writes it, zero is still.
  glm::vec3 shake{0.0f};

 private:
  void Place(float dt, bool snap);

  glm::vec3 pivot_{0.0f};
  glm::vec3 pivotVelocity_{0.0f};
  float distance_ = 0.0f;
  float distanceVelocity_ = 0.0f;
};

}  // namespace eng
