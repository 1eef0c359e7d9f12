// The third-person camera: it sits behind and above the object it follows, turned with it and
// looking at it, and pulls in when scenery stands between them so the player stays in view.
// In a fight it also frames a second subject (a big monster's head): it pulls back and up with
// the subject's size and tilts and turns the view so both stay on screen, easing in and out.
#pragma once

#include <cstdint>
#include <vector>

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
  // A body the camera must stay out of: an upright cylinder standing on `base`.
  struct KeepOut {
    glm::vec3 base{0.0f};
    float radius = 1.0f;  // m
    float height = 2.0f;  // m
  };

  // Places the camera at once, so the first frame does not swoop in from the origin.
  void Start() override;
  void LateUpdate() override;

  // Frames `point` (a head, `pointRadius` metres round) with the target from now on, pulling
  // back by the subject's `size` (metres, how tall it stands). Call every frame it holds; the
  // rig glides from one subject to the next.
  void Frame(const glm::vec3& point, float pointRadius, float size);
  // Back to following the target alone, easing out of the framing.
  void ClearFrame();
  bool framing() const { return framing_; }

  // Where the camera would be with nothing in the way (world space), unframed.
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
  float distanceScale = 1.0f;      // the player's camera distance; scales distance and height
  std::vector<KeepOut> keepOuts;   // bodies to stay out of; the game rewrites them every frame
  float fieldOfView = 60.0f;       // degrees, vertical: the lens's, for the framing
  // Camera shake: metres in the camera's own axes (x right, y up, z forward) added on top of
  // the framing every frame; whoever shakes writes it, zero is still.
  glm::vec3 shake{0.0f};

  // Framing. The margins keep the heads-up display's bars and the thumbs' corners clear.
  float targetBelow = 1.9f;         // m from the target down to the feet of what it follows
  float targetAbove = 0.6f;         // m from the target up to the top of what it follows
  float framePullBack = 0.45f;      // m further back per metre of the subject's size
  float frameRise = 0.25f;          // m higher per metre of the subject's size
  float frameMaxExtra = 14.0f;      // m, the most the camera pulls back to fit both in
  float frameTopMargin = 0.17f;     // screen height kept clear above the subject's head
  float frameBottomMargin = 0.05f;  // screen height kept clear below the target's feet
  float frameSideMargin = 0.05f;    // screen width kept clear at either side
  float frameMaxTurn = 0.0f;  // degrees the view may turn off the target's yaw to frame; 0 leaves
                              // turning to the look input (the stick's forward stays the yaw's)
  float frameSmoothTime = 0.35f;  // s to ease into and out of a framing

 private:
  // The framing's goal for this frame: extra distance and height, view tilt and turn.
  struct Framing {
    float back = 0.0f, up = 0.0f, pitch = 0.0f, yaw = 0.0f;
  };
  Framing Solve(const glm::vec3& pivot, float baseDistance, float baseHeight) const;
  float KeepOutLimit(const glm::vec3& from, const glm::vec3& direction, float length) const;
  void Place(float dt, bool snap);

  glm::vec3 pivot_{0.0f};
  glm::vec3 pivotVelocity_{0.0f};
  float distance_ = 0.0f;
  float distanceVelocity_ = 0.0f;
  bool framing_ = false;
  glm::vec3 framePoint_{0.0f};  // eased towards the subject's point
  glm::vec3 framePointVelocity_{0.0f};
  glm::vec3 frameGoal_{0.0f};
  float frameRadius_ = 0.5f;
  float frameSize_ = 0.0f;
  Framing now_;       // the eased framing in use
  Framing velocity_;  // the easing's state
};

}  // namespace eng
