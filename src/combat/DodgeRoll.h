// The player's dodge roll: a request carries the monster about 4 m along the stick (backwards
// without input) in a quick somersault, with a first stretch in which enemy hits miss, then a
// cooldown its button shows as a sweep. No attack starts while it rolls, and it never cuts one.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng
class PlayerInputState;
class attacks;

class DodgeRoll : public eng::Behaviour {
  ENG_COMPONENT(DodgeRoll)

 public:
  void Start() override;
  // Takes or drops the request, runs the roll's clock and the cooldown's sweep.
  void Update() override;
  // The somersault, on top of whatever pose the animator gave the model this frame.
  void LateUpdate() override;
  // The state document: "dodge" with rolling, invulnerable and the cooldown left.
  void Describe(nlohmann::json& entry) const override;

  // Starts a roll along `direction` (flat; zero rolls backwards) if one may start now.
  bool Roll(glm::vec3 direction);

  bool rolling() const { return rolling_; }
  // Enemy hits miss while this holds: the roll's first invulnerableTime seconds.
  bool invulnerable() const { return rolling_ && time_ < invulnerableTime; }
  float cooldownLeft() const { return cooldownLeft_; }
  // Where the roll carries the monster this frame, m/s flat; zero while not rolling. Fast at
  // first and easing out, so it covers `distance` in `duration`.
  glm::vec3 Velocity() const;

  float distance = 4.0f;                 // metres covered by one roll
  float duration = 0.45f;                // seconds the roll lasts
  float invulnerableTime = 0.35f;        // seconds from the start in which enemy hits miss
  float cooldown = 1.5f;                 // seconds from the start before the next roll
  eng::Ref<eng::GameObject> model;       // what tumbles (the player's model)
  eng::Ref<eng::GameObject> mainCamera;  // the stick's yaw reference
  eng::Ref<eng::Image> cooldownSweep;    // the button's sweep: full at the start, empty ready
  float tumbleHeight = 1.2f;             // metres: the model turns about this point

 private:
  bool MayRoll() const;
  void TakeRequest();

  eng::Ref<PlayerInputState> input_;
  bool rolling_ = false;
  float time_ = 0.0f;          // seconds into the roll
  float cooldownLeft_ = 0.0f;  // seconds
  float sign_ = 1.0f;          // +1 tumbles forwards, -1 backwards
  glm::vec3 direction_{0.0f, 0.0f, 1.0f};
  // The model's pose before the tumble: the animator rewrites it most frames, and when it does
  // not, the last pose stands, never the last tumbled one.
  glm::quat baseRotation_{1, 0, 0, 0}, wroteRotation_{1, 0, 0, 0};
  glm::vec3 basePosition_{0.0f}, wrotePosition_{0.0f};
  bool tumbled_ = false;
};
