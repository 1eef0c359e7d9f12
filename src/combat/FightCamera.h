// Points the third-person camera at the fight: it frames the player with the locked enemy, or
// else with the nearest live big monster, turns the view towards it while the player is not
// looking about, keeps the camera out of the monsters' bodies and applies the distance setting.
#pragma once

#include <array>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class CameraRig;
class GameObject;
}  // namespace eng
class FightTarget;
class PlayerInputState;
class ThirdPersonController;

// Put it on the player after ThirdPersonController and before the camera object exists: its
// LateUpdate must run after the controller's look step and before the rig places the camera.
class FightCamera final : public eng::Behaviour {
  ENG_COMPONENT(FightCamera)
 public:
  void Start() override;
  void LateUpdate() override;
  // The state document: "fight_camera" with the framed subject's path (null without one).
  void Describe(nlohmann::json& entry) const override;

  // What it frames now, or null.
  eng::GameObject* subject() const { return subject_.Get(); }

  eng::Ref<eng::CameraRig> rig;
  std::vector<eng::Ref<eng::GameObject>> bigMonsters;  // the level's; empty: by tag "EnemyAi"
  float frameRange = 40.0f;      // m: the nearest live big monster within this is framed...
  float releaseRange = 48.0f;    // m: ...until it is farther than this
  float keepOutRange = 30.0f;    // m: big monsters this close keep the camera out of their bodies
  float steerDelay = 2.5f;       // s after the last look input before the view turns to the subject
  float steerRate = 1.6f;        // share of the remaining turn made per second
  float lockedSteerRate = 4.0f;  // the same while a lock holds: the lock keeps it in front
  float steerMaxSpeed = 150.0f;  // degrees per second
  float farTurn = 60.0f;         // degrees off the view beyond which it turns at the locked rate
  // The camera distance setting's scale of the rig's distance and height: near, normal, far.
  std::array<float, 3> distanceScales{0.8f, 1.0f, 1.3f};

 private:
  eng::GameObject* Choose();
  void Steer(const eng::GameObject& subject, bool locked, float dt);

  eng::Ref<eng::GameObject> subject_;
  eng::Ref<ThirdPersonController> controller_;
  eng::Ref<PlayerInputState> input_;
  float idle_ = 0.0f;  // s since the last look input
};
